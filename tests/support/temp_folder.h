#pragma once

#include <QString>
#include <QTemporaryDir>

// A private folder per test; standard folders point into it so no test touches the user's files.
class TempFolder {
public:
    TempFolder();
    QString path() const { return dir_.path(); }
    QString file(const QString& name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
};
