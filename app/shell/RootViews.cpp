#include "app/shell/RootViews.h"

#include "app/model/AppModel.h"
#include "app/ui/home/ContentView.h"
#include "app/ui/home/SimpleUninstallSheet.h"
#include "app/ui/kit/motion/MotionPreference.h"
#include "app/ui/kit/services/UiServices.h"
#include "app/ui/settings/SettingsView.h"

namespace vexo {

RootViews standardRootViews()
{
    const auto content = [](AppModel& model) -> QWidget* {
        const ui::UiServices services = ui::UiServices::system(ui::reducesMotion(model.defaults()));
        auto* view = new ui::ContentView(model, services);
        view->setSheetFactory([](AppModel& sheetModel, const ui::UiServices& sheetServices, QWidget* parent) {
            return new ui::SimpleUninstallSheet(sheetModel, sheetServices, std::string(programBundleID), parent);
        });
        return view;
    };
    const auto settings = [](AppModel& model) -> QWidget* { return new ui::settings::SettingsView(model); };
    return { content, settings };
}

} // namespace vexo
