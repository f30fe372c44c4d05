#pragma once

class QScrollArea;
class QString;
class QVBoxLayout;
class QWidget;

// The frame of the information and settings screens: the app bar with a back arrow and `title`, and
// below it a scrolling page on the page background holding a column kept between the screens' width
// bounds, centred. The column's layout is returned; `scroll`, when given, receives the scroll area.
QVBoxLayout* buildInfoPage(QWidget* screen, const QString& title, bool centerTitle, QScrollArea** scroll = nullptr);
