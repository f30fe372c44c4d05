#pragma once

#include <functional>

class QEvent;
class QWidget;

namespace engine {

// Sees an event of the host's top-level window before the window does; true when it handled the event,
// which then never reaches the window's own handling. A delegate that keeps the window open on a close
// request handles the close event.
using TopLevelEventDelegate = std::function<bool(QWidget* window, QEvent* event)>;

} // namespace engine
