/*
 * Shows the distance GameManager reports, polled every frame, beside a best read from the store
 * once at the start. Because that best is fixed for the race, a record saved when the race ends
 * can't change the line or the colour.
 */
#include "race/distance_counter.h"

#include "platform/core/world.h"
#include "platform/text/language.h"
#include "platform/text/number_format.h"
#include "names/shared_names.h"
#include "race/endless_texts.h"
#include "race/game_manager.h"
#include "race/road_records.h"

namespace gh {

void DistanceCounter::Describe(FieldBuilder<DistanceCounter>& f) {
  f.Field("metres", &DistanceCounter::metres)
      .Field("best", &DistanceCounter::best)
      .Field("beatenColor", &DistanceCounter::beatenColor)
      .State("shown", &DistanceCounter::shown_);
}

void DistanceCounter::OnStart() {
  if (SceneObject* gm = world().FindWithTag(names::tag::kRaceController)) race_ = gm->GetRef<GameManager>();
  best_ = RecordBest(RecordOfRace(world().sceneName()));
  if (TextLabel* line = best.Get()) {
    line->object().SetActive(best_ > 0);
    if (best_ > 0)
      line->SetText(std::string(EndlessCaptions(DeviceLanguage()).best) + " " + FormatNumber(best_, "#,##0") +
                    " m");
  }
  // Differs from the initial shown_ of -1, so the label gets its "0 m" before the first frame.
  Show(0);
}

void DistanceCounter::OnFrame() {
  if (const GameManager* gm = race_.Get()) Show(static_cast<int32_t>(gm->DistanceDriven()));
}

// The text changes once a metre at most, not every frame.
void DistanceCounter::Show(int32_t value) {
  if (value == shown_) return;
  shown_ = value;
  TextLabel* label = metres.Get();
  if (!label) return;
  label->SetText(FormatNumber(value, "#,##0") + " m");
  // Strictly further: with a best of 500 the colour changes at 501. Without a best it stays as it
  // is, and beaten_ makes the change happen once.
  if (!beaten_ && best_ > 0 && value > best_) {
    beaten_ = true;
    label->color = beatenColor;
  }
}

GH_COMPONENT(DistanceCounter);

}  // namespace gh
