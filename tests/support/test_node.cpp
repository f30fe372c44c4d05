#include "support/test_node.h"

#include <QFileInfo>
#include <QStandardPaths>

QString testNode()
{
    const QFileInfo packaged(QStringLiteral(VANTREL_SOURCE_DIR "/node_modules/.bin/node"));
    if (packaged.isExecutable())
        return packaged.absoluteFilePath();
    return QStandardPaths::findExecutable("node");
}
