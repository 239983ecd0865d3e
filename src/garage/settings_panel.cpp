/*
 * Shows the saved settings and writes each change back to them. A change is saved first, then
 * passed on to the audio manager, the window or the language where one of these is concerned, and
 * last Refresh rereads the settings, so the panel shows what was stored and not what was asked
 * for. VolumeBar turns a press on a bar into a percentage and goes through the same volume setters
 * as the step buttons. OnCreate has to measure the card before the first Refresh, which resizes it
 * from those measurements.
 */
#include "garage/settings_panel.h"

#include <algorithm>
#include <cmath>

#include "audio/audio_manager.h"
#include "names/shared_names.h"
#include "platform/render/window_mode.h"
#include "platform/text/language.h"
#include "settings/game_settings.h"

namespace gh {

namespace {
// LanguageStep wraps at this number, so it has to grow with the list of languages.
constexpr int32_t kChoiceCount = 7;  // the system's language and the six

std::string Percent(int32_t value) { return std::to_string(value) + "%"; }

// ToggleFullscreen flips this value, so where the window can be asked, a press reverses what the
// window really does even if the saved setting differs.
bool Fullscreen() { return WindowMode::Available() ? WindowMode::Fullscreen() : GameSettings::Fullscreen(); }
}  // namespace

void SettingsPanel::Describe(FieldBuilder<SettingsPanel>& f) {
  f.Field("panel", &SettingsPanel::panel)
      .Field("captions", &SettingsPanel::captions)
      .Field("musicSlider", &SettingsPanel::musicSlider)
      .Field("soundSlider", &SettingsPanel::soundSlider)
      .Field("musicValue", &SettingsPanel::musicValue)
      .Field("soundValue", &SettingsPanel::soundValue)
      .Field("languageValue", &SettingsPanel::languageValue)
      .Field("versionLabel", &SettingsPanel::versionLabel)
      .Field("pictureValue", &SettingsPanel::pictureValue)
      .Field("pictureRow", &SettingsPanel::pictureRow)
      .Field("card", &SettingsPanel::card)
      .Field("pictureRowStep", &SettingsPanel::pictureRowStep)
      .Within(0, 200)
      .Field("switchValues", &SettingsPanel::switchValues)
      .Field("switchPlates", &SettingsPanel::switchPlates)
      .Field("onColor", &SettingsPanel::onColor)
      .Field("offColor", &SettingsPanel::offColor)
      .Field("volumeStep", &SettingsPanel::volumeStep)
      .Within(1, 100)
      .Field("languageChanged", &SettingsPanel::languageChanged);
  f.Method("Open", &SettingsPanel::Open)
      .Method("Close", &SettingsPanel::Close)
      .Method("MusicStep", &SettingsPanel::MusicStep)
      .Method("SoundStep", &SettingsPanel::SoundStep)
      .Method("SetMusicVolume", &SettingsPanel::SetMusicVolume)
      .Method("SetSoundVolume", &SettingsPanel::SetSoundVolume)
      .Method("LanguageStep", &SettingsPanel::LanguageStep)
      .Method("ToggleFullscreen", &SettingsPanel::ToggleFullscreen)
      .Method("ToggleCameraShake", &SettingsPanel::ToggleCameraShake)
      .Method("ToggleHouseAdverts", &SettingsPanel::ToggleHouseAdverts)
      .Method("ToggleGhost", &SettingsPanel::ToggleGhost)
      .Method("ToggleHaptics", &SettingsPanel::ToggleHaptics)
      .Method("PictureStep", &SettingsPanel::PictureStep);
}

void SettingsPanel::OnCreate() {
  // These sizes must be taken before Refresh below, because FitCard computes the card from them
  // and would otherwise work from zeros.
  if (const RectControl* c = card.Get()) {
    cardHeight_ = c->size.y;
    cardTop_ = c->transform().localPosition().y;
    const SceneObject* face = c->object().FindChild(names::child::kCardFace);
    const RectControl* faceRect = face ? face->Get<RectControl>() : nullptr;
    // The inset is how much shorter the face is than the card: a card of 600 with a face of 590
    // gives 10. Without a face it stays 0.
    faceInset_ = faceRect ? cardHeight_ - faceRect->size.y : 0;
  }
  SetLabelText(versionLabel, "v" GH_GAME_VERSION);
  Locale();
  Refresh();
}

void SettingsPanel::Open() {
  // The values are reread before the panel is shown, so it does not open on old ones.
  Refresh();
  if (SceneObject* p = panel.Get()) p->SetActive(true);
}

void SettingsPanel::Close() {
  if (SceneObject* p = panel.Get()) p->SetActive(false);
}

bool SettingsPanel::isOpen() const {
  const SceneObject* p = panel.Get();
  return p && p->live();
}

void SettingsPanel::SetMusicVolume(int32_t percent) {
  // Saved first, because ApplySavedVolumes takes the volumes from the settings. Without an audio
  // manager the volume is just saved.
  GameSettings::SetMusicVolume(percent);
  if (AudioManager* audio = AudioManager::instance) audio->ApplySavedVolumes();
  Refresh();
}

void SettingsPanel::SetSoundVolume(int32_t percent) {
  GameSettings::SetSoundVolume(percent);
  if (AudioManager* audio = AudioManager::instance) audio->ApplySavedVolumes();
  Refresh();
}

// A step lands on a multiple of the step, so 35 goes to 40 and 30.
namespace {
int32_t Stepped(int32_t value, int32_t delta) {
  if (delta == 0) return value;
  // The step is the whole change asked for, not volumeStep: 35 with +20 lands on 40, the next
  // multiple of 20. A value already on a multiple moves a full step down, so 30 with -10 gives 20.
  // The range is not applied here: 100 with +10 returns 110.
  const int32_t step = std::abs(delta);
  const int32_t below = value / step * step;
  if (delta > 0) return below + step;
  return below == value ? value - step : below;
}
}  // namespace

void SettingsPanel::MusicStep(int32_t delta) {
  // The clamp keeps the product small: with volumeStep at its upper limit of 100 it stays within
  // 10000 either way.
  SetMusicVolume(Stepped(GameSettings::MusicVolume(), std::clamp(delta, -100, 100) * volumeStep));
}

void SettingsPanel::SoundStep(int32_t delta) {
  SetSoundVolume(Stepped(GameSettings::SoundVolume(), std::clamp(delta, -100, 100) * volumeStep));
}

void SettingsPanel::LanguageStep(int32_t delta) {
  // Choices -1 (the system's) to 5, as 0 to 6 on a wheel.
  const int32_t at = GameSettings::LanguageChoice() + 1;
  // The remainder of a negative number is negative in C++, hence the added kChoiceCount and the
  // second remainder. From 0 a step of -1 gives -1, then 6, which is choice 5; from 6 a step of +1
  // gives 0, the system's language. Reducing delta first keeps the sum from overflowing.
  const int32_t next = ((at + delta % kChoiceCount) % kChoiceCount + kChoiceCount) % kChoiceCount;
  GameSettings::SetLanguageChoice(next - 1);
  // Must come before Locale and Refresh, which both read DeviceLanguage(). The bindings run last,
  // when the new language is already in force.
  SetDeviceLanguage(GameSettings::ChosenLanguage());
  Locale();
  Refresh();
  for (const ButtonBinding& b : languageChanged) b.Invoke(object().Path());
}

void SettingsPanel::ToggleFullscreen() {
  const bool on = !Fullscreen();
  GameSettings::SetFullscreen(on);
  WindowMode::SetFullscreen(on);
  Refresh();
}

void SettingsPanel::ToggleCameraShake() {
  GameSettings::SetCameraShake(!GameSettings::CameraShake());
  Refresh();
}

void SettingsPanel::ToggleHouseAdverts() {
  GameSettings::SetHouseAdverts(!GameSettings::HouseAdverts());
  Refresh();
}

void SettingsPanel::ToggleGhost() {
  GameSettings::SetGhostShown(!GameSettings::GhostShown());
  Refresh();
}

void SettingsPanel::ToggleHaptics() {
  GameSettings::SetHaptics(!GameSettings::Haptics());
  Refresh();
}

void SettingsPanel::PictureStep(int32_t delta) {
  const int32_t n = GameSettings::kPictureChoices;
  // Wraps as LanguageStep does, but without the shift by one, since these choices start at 0.
  GameSettings::SetPicture(((GameSettings::Picture() + delta % n) % n + n) % n);
  Refresh();
}

void SettingsPanel::Locale() {
  // Covers the fixed captions only. The switch words, the picture choice and the language's name
  // are set in Refresh, so a language change needs both.
  const auto& texts = SettingsCaptions(DeviceLanguage());
  for (size_t i = 0; i < kSettingsCaptionCount; ++i) SetLabelText(captions[i], texts[i]);
}

void SettingsPanel::ShowSwitch(Switch which, bool on) {
  // The switch's number picks both its text and its plate, so the scene's two arrays must be
  // filled in the order of the enum.
  SetLabelText(switchValues[which], SwitchText(DeviceLanguage(), on));
  if (ImageControl* plate = switchPlates[which].Get()) plate->SetColor(on ? onColor : offColor);
}

void SettingsPanel::Refresh() {
  const int32_t music = GameSettings::MusicVolume(), sound = GameSettings::SoundVolume();
  // The slider takes a fraction, so 35 of 100 becomes 0.35; the cast keeps the division from
  // dropping it to 0.
  if (Slider* s = musicSlider.Get()) s->SetValue(static_cast<float>(music) / GameSettings::kMaxVolume);
  if (Slider* s = soundSlider.Get()) s->SetValue(static_cast<float>(sound) / GameSettings::kMaxVolume);
  SetLabelText(musicValue, Percent(music));
  SetLabelText(soundValue, Percent(sound));
  // The last argument is the environment's language rather than the one in force, so the system
  // choice can name the language it stands for.
  SetLabelText(languageValue, LanguageChoiceText(DeviceLanguage(), GameSettings::LanguageChoice(),
                                                 LanguageFromEnvironment()));
  ShowSwitch(kFullscreen, Fullscreen());
  ShowSwitch(kCameraShake, GameSettings::CameraShake());
  ShowSwitch(kHouseAdverts, GameSettings::HouseAdverts());
  ShowSwitch(kGhost, GameSettings::GhostShown());
  ShowSwitch(kHaptics, GameSettings::Haptics());
  SetLabelText(pictureValue, PictureText(DeviceLanguage(), GameSettings::Picture()));
  if (SceneObject* row = pictureRow.Get()) row->SetActive(GameSettings::PictureInForce());
  // Takes the same condition as the row above, so the card's height agrees with whether the row is
  // there.
  FitCard(GameSettings::PictureInForce());
}

void SettingsPanel::FitCard(bool pictureShown) {
  RectControl* c = card.Get();
  if (!c) return;
  // Worked out from the original measurements and not from the current size, so repeated calls do
  // not shrink the card further and a shown row restores it. A card 600 high at y 300 with a step
  // of 55 becomes 545 high at 272.5: the top drops by 27.5 and the bottom rises by as much.
  const float shorter = pictureShown ? 0 : pictureRowStep;
  c->size.y = cardHeight_ - shorter;
  const Vec3 at = c->transform().localPosition();
  c->transform().SetLocalPosition({at.x, cardTop_ - shorter / 2, at.z});
  if (SceneObject* face = c->object().FindChild(names::child::kCardFace))
    if (RectControl* faceRect = face->Get<RectControl>()) faceRect->size.y = c->size.y - faceInset_;
}

void VolumeBar::Describe(FieldBuilder<VolumeBar>& f) {
  f.Field("settings", &VolumeBar::settings).Field("music", &VolumeBar::music);
}

void VolumeBar::OnPointerDown(const PointerEvent& e) {
  SettingsPanel* panel = settings.Get();
  const RectControl* bar = object().Get<RectControl>();
  if (!panel || !bar) return;
  const Rect r = bar->rect();
  // Guards the division below; written this way round, it also turns away a width that is not a
  // number.
  if (!(r.width > 0)) return;
  // A press beyond either end counts as that end. On a bar 200 wide starting at 100, a press at
  // 173 gives 0.365, which is 7.3 twentieths, rounded to 7 and so 35 percent.
  const float along = std::clamp((e.x - r.x) / r.width, 0.0f, 1.0f);
  // Whole steps of five, so a tap near either end reaches silence or full.
  const int32_t percent = static_cast<int32_t>(std::lround(along * 20.0f)) * 5;
  if (music)
    panel->SetMusicVolume(percent);
  else
    panel->SetSoundVolume(percent);
}

GH_COMPONENT(SettingsPanel);
GH_COMPONENT(VolumeBar);

}  // namespace gh
