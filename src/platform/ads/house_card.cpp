/*
 * Builds the advert card out of world objects and changes it while the advert runs. The
 * constructor makes the whole tree through a local Builder, attaches it in one go and keeps
 * handles to the few parts that change later. The kind and `closable` decide which of those exist:
 * a countdown label, a waiting ring with a close button, or neither. The other methods test each
 * handle before using it, so a call for a part the card lacks changes nothing.
 */
#include "platform/ads/house_card.h"

#include <string>
#include <vector>

#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image_control.h"
#include "platform/ui/ui_system.h"

namespace gh {

namespace {

constexpr Vec2 kScreenSize{1280, 720};
constexpr Vec2 kCardSize{940, 540};
constexpr float kFooterY = -205;
constexpr Vec2 kTipSize{520, 250};
constexpr float kTipFontSize = 32;

constexpr Color kBackdrop{0.02f, 0.012f, 0.04f, 0.86f};
constexpr Color kTitleColor{1.0f, 0.953f, 0.627f, 1};  // the race's countdown yellow
constexpr Color kBadgeColor{0.73f, 0.65f, 0.85f, 1};
constexpr Color kRuleColor{0.247f, 0.765f, 0.651f, 0.7f};
constexpr Color kSpotColor{0.353f, 0.247f, 0.51f, 0.55f};
constexpr Color kCloseColor{0.247f, 0.749f, 0.435f, 1};
constexpr Color kOutline{0.07f, 0.047f, 0.1f, 1};

// Builds the card's objects, each under its parent, in the order they join the world.
class Builder {
 public:
  explicit Builder(World& world) : world_(world) {}

  // A parent must exist before it can be passed in, so `order_` lists parents ahead of their
  // children.
  SceneObject& Object(const char* name, SceneObject* parent, Vec2 at = {}) {
    SceneObject& o = world_.Create(name, parent);
    o.transform().SetLocalPosition({at.x, at.y, 0});
    order_.push_back(&o);
    return o;
  }
  // A sprite stretched over the rect, or fitted inside it at its own aspect; no sprite: a plain colour.
  enum Fit { kStretch, kKeepAspect };
  // Pointers pass through an image unless the caller asks otherwise; on the card the backdrop and
  // the close button do.
  ImageControl& Image(const char* name, SceneObject* parent, Vec2 at, Vec2 size, const char* sprite,
                      Color color, Fit fit = kStretch, bool catchesPointers = false) {
    ImageControl& image = Object(name, parent, at).Add<ImageControl>();
    image.size = size;
    if (sprite) image.sprite = AssetPath{sprite};
    image.color = color;
    image.preserveAspect = fit == kKeepAspect;
    image.raycastTarget = catchesPointers;
    return image;
  }
  // The outline follows the weight, 3 for bold and 2 for plain; a caller can override it on the
  // returned label, as the badge does with 0.
  TextLabel& Label(const char* name, SceneObject* parent, Vec2 at, Vec2 size, std::string text,
                   float fontSize, Color color, TextAlignment alignment = TextAlignment::Center,
                   bool bold = true) {
    TextLabel& label = Object(name, parent, at).Add<TextLabel>();
    label.size = size;
    label.SetText(std::move(text));
    label.fontSize = fontSize;
    label.color = color;
    label.alignment = alignment;
    label.bold = bold;
    label.outline = bold ? 3 : 2;
    label.outlineColor = kOutline;
    return label;
  }
  // Everything built joins now, so the card is drawn and catches pointers this very frame.
  void Join() { world_.Attach(order_); }

 private:
  World& world_;
  std::vector<SceneObject*> order_;
};

// The tip's text in lines that fit its label, measured with the label's own
// font (by a typical letter width when no font can be opened).
std::string WrapTip(World& world, const std::string& body) {
  // Size and weight match the Tip label, which is built with `bold` false; measuring another font
  // would break the lines in the wrong places.
  TTF_Font* font = world.System<UiSystem>().fonts().Get(static_cast<int>(kTipFontSize), false);
  const float room = kTipSize.x - 8;  // the outline on both sides
  return WrapLines(body, room, [font](const std::string& line) {
    int w = 0, h = 0;
    if (font && TTF_SizeUTF8(font, line.c_str(), &w, &h) == 0) return static_cast<float>(w);
    // Also reached when measuring fails. A character counts as 32 * 0.6 = 19.2 wide, so 26 of them
    // (499.2) fit the room of 512 and 27 (518.4) do not.
    return static_cast<float>(CharacterCount(line)) * kTipFontSize * 0.6f;
  });
}

}  // namespace

// `captions` is kept by reference and read again by the bonus methods, so it has to outlive the
// card; the constants behind CardCaptionsFor do.
HouseCard::HouseCard(World& world, Advert::Kind kind, bool closable, const HouseTip& tip,
                     const CardCaptions& captions, std::function<void()> onClose)
    : world_(world), captions_(captions) {
  Builder b(world);
  SceneObject& root = b.Object("AdvertCard", nullptr);
  root.SetKeepAlive(true);
  root.Add<Canvas>().sortingOrder = kAdvertSortingOrder;
  RectControl& area = root.Add<RectControl>();
  area.size = kScreenSize;
  area.raycastTarget = false;
  root_ = root.handle();

  b.Image("Backdrop", &root, {}, kScreenSize, nullptr, kBackdrop, Builder::kStretch, true);
  // The menu panel is translucent; two of them hide the race behind the text.
  b.Image("Backing", &root, {}, kCardSize, "sprites/panel.svg", Color{1, 1, 1, 1});
  SceneObject& card = b.Image("Card", &root, {}, kCardSize, "sprites/panel.svg", Color{1, 1, 1, 1}).object();
  b.Label("Badge", &card, {-315, 222}, {220, 30}, captions.advert, 20, kBadgeColor, TextAlignment::Left,
          false)
      .outline = 0;
  b.Label("Heading", &card, {0, 182}, {860, 72}, tip.heading, 56, kTitleColor);
  b.Image("Rule", &card, {0, 136}, {780, 3}, nullptr, kRuleColor);
  b.Image("Spot", &card, {-270, -20}, {300, 300}, "sprites/btn_disc.svg", kSpotColor);
  b.Image("Picture", &card, {-270, -20}, {230, 230}, tip.sprite, Color{1, 1, 1, 1}, Builder::kKeepAspect);
  b.Label("Tip", &card, {140, -20}, kTipSize, WrapTip(world, tip.body), kTipFontSize, Color{1, 1, 1, 1},
          TextAlignment::Left, false);

  // The kind is tested first, so `closable` has no effect on a rewarded card. An interstitial that
  // is not closable gets nothing at its foot, and `onClose` goes unused.
  if (kind == Advert::Kind::Rewarded) {
    footer_ = b.Label("Countdown", &card, {0, kFooterY}, {860, 60}, "", 40, kTitleColor)
                  .object()
                  .GetRef<TextLabel>();
  } else if (closable) {
    SceneObject& ring =
        b.Image("Wait", &card, {300, kFooterY}, {64, 64}, "sprites/btn_ring.svg", Color{1, 1, 1, 0.8f})
            .object();
    waitRing_ = ring.handle();
    // A child of the ring, so it goes out of sight with the ring.
    waitText_ =
        b.Label("Seconds", &ring, {0, 0}, {64, 64}, "", 28, Color{1, 1, 1, 1}).object().GetRef<TextLabel>();
    SceneObject& close = b.Image("Close", &card, {300, kFooterY}, {250, 70}, "sprites/btn_plate.svg",
                                 kCloseColor, Builder::kStretch, true)
                             .object();
    close.SetTag(kAdvertCloseTag);
    close.SetActive(false);
    close.Add<Button>().AddListener(std::move(onClose));
    b.Label("Text", &close, {0, 2}, {250, 70}, captions.close, 32, Color{1, 1, 1, 1});
    closeButton_ = close.handle();
  }
  // Comes last, since Attach gets just the objects collected so far.
  b.Join();
}

// Counts of 3, 2 and 1 change just the number; 0 or less swaps the ring for the button. Nothing
// here swaps them back, and repeating 0 leaves the same state.
void HouseCard::ShowCloseIn(int seconds) {
  if (TextLabel* t = waitText_.Get()) t->SetText(std::to_string(seconds));
  if (seconds > 0) return;
  if (SceneObject* ring = waitRing_.Get()) ring->SetActive(false);
  if (SceneObject* close = closeButton_.Get()) close->SetActive(true);
}

void HouseCard::ShowBonusIn(int seconds) {
  if (TextLabel* t = footer_.Get())
    t->SetText(std::string(captions_.bonusIn) + " " + std::to_string(seconds));
}

// Writes over the countdown in the same label, so a later ShowBonusIn would replace it.
void HouseCard::ShowBonusEarned() {
  if (TextLabel* t = footer_.Get()) t->SetText(captions_.bonusEarned);
}

// No destructor calls this, so the owner calls it before dropping the card.
void HouseCard::Remove() {
  if (SceneObject* root = root_.Get()) world_.Remove(*root);
}

}  // namespace gh
