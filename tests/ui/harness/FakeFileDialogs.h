#pragma once

#include "app/ui/kit/services/FileDialogs.h"

#include <optional>
#include <vector>

namespace vexo::uitest {

// Records what the screens ask and answers like a panel the user closed: with
// nextAnswer when set, else by dismissing. The answer arrives after the call
// returns, on the event loop, as a real panel's does.
class FakeFileDialogs final : public ui::FileDialogs {
public:
    std::optional<QString> nextAnswer;
    std::vector<SaveRequest> saveRequests;
    std::vector<FolderRequest> folderRequests;

    void chooseSaveLocation(QWidget* parent, const SaveRequest& request,
        std::function<void(const QString& path)> onChosen) override;
    void chooseFolder(QWidget* parent, const FolderRequest& request,
        std::function<void(const QString& path)> onChosen) override;

private:
    void answer(QWidget* parent, std::function<void(const QString& path)> onChosen);
};

} // namespace vexo::uitest
