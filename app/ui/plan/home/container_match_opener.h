#pragma once

class ContainerLayoutScreenState;
class QWidget;

// Opens "Match Container" (ContainerMatchDialog) over `parent` with the match `state` holds now; the
// dialog deletes itself once closed.
void presentContainerMatchDialog(ContainerLayoutScreenState& state, QWidget* parent);
