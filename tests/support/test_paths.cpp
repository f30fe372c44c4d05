/*
 * Both folders are literals fixed at compile time; the result is not checked for existence.
 */
#include "support/test_paths.h"

QString testSourcePath(const QString& relative)
{
    return QStringLiteral(VANTREL_SOURCE_DIR "/") + relative;
}

QString testBinPath(const QString& relative)
{
    return QStringLiteral(VANTREL_BIN_DIR "/") + relative;
}
