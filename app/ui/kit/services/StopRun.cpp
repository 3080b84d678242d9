#include "app/ui/kit/services/StopRun.h"

#include "app/model/AppModel.h"

namespace vexo::ui {

void stopCurrentRun(AppModel& model) { model.stopCurrentRun(); }

} // namespace vexo::ui
