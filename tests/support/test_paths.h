#pragma once

#include <QString>

// Where a test finds a file of the checkout (fixtures, scripts, node_modules) or a built program (bin/).
// Only the support source behind these knows the two folders, so every test source compiles the same in
// any clone of the repository and a second clone reuses the first one's cached compilations.
QString testSourcePath(const QString& relative);
QString testBinPath(const QString& relative);
