#pragma once

#include <QObject>

// What the style sheet cannot say about the fields: a sheet's text colour would make every hint that
// colour at half strength, so hints take the theme's hint colour (a disabled field's hint its disabled
// text colour); every drop-down opens as a list showing up to eight entries at once (all when it has
// fewer), the rest a scroll away, with rows drawn by the style so that the sheet gives them the field's
// padding and start; and an open list stays inside the drop-down's window.
class FieldPolish : public QObject {
public:
    static constexpr int visibleRows = 8;
    // Watches the application's widgets as they are polished and restyled; later calls do nothing.
    static void install();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};
