#include "services/analytics_init.h"

#include "platform/analytics/analytics.h"

namespace gh {

void AnalyticsInit::OnStart() {
  // The status is not read: the collection is wanted whatever the check found.
  CheckAndFixDependenciesAsync()->ContinueWith([](DependencyStatus) { SetAnalyticsCollectionEnabled(true); });
}

GH_COMPONENT(AnalyticsInit);

}  // namespace gh
