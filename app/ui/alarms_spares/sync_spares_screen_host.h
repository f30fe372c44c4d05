#pragma once

#include <string>

class QWidget;

// What the "Sync Spares Inventory" section needs of the "Sync temp & spares" screen that holds it:
// its busy flag with the full-screen overlay, and its "Download File" dialog.
class SyncSparesScreenHost {
public:
    virtual ~SyncSparesScreenHost() = default;

    // False once the screen has left; a running import stops there.
    virtual bool isShown() const = 0;
    // Sets the screen's busy flag (its overlay shows).
    virtual void showLoader() = 0;
    // Clears the screen's busy flag.
    virtual void closeLoader() = 0;
    // The screen's "Download File" dialog for a written file ("Documents Folder").
    virtual void showDownloadFileLocationPopup(const std::string& path) = 0;
    // The widget the section's own dialogs open over.
    virtual QWidget* dialogParent() = 0;
};
