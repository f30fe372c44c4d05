/*
 * A node in the checkout that is missing or lacks its execute bit falls through to the PATH
 * search.
 */
#include "support/test_node.h"
#include "support/test_paths.h"

#include <QFileInfo>
#include <QStandardPaths>

QString testNode()
{
    const QFileInfo packaged(testSourcePath("node_modules/.bin/node"));
    if (packaged.isExecutable())
        return packaged.absoluteFilePath();
    return QStandardPaths::findExecutable("node");
}
