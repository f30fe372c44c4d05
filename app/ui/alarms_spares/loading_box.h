#pragma once

class QWidget;

// The busy layer with the "Loading...." box of the spares screens: the shared overlay over `area`
// (dimmed, spinner, input shielded) with the text "Loading...." in a box below the spinner.
class LoadingBox {
public:
    static void setBusy(QWidget* area, bool busy);
};
