#pragma once

#include <QString>

// Where the file dialogs open: the folder of the last file or folder picked in this session, else the
// Downloads folder, else the home folder. Never the program's working directory, which is wherever
// the program was started from.
class DialogStartFolder {
public:
    QString folder() const;
    // The suggested name of a save inside folder(); a suggested path with a folder of its own is kept.
    QString savePath(const QString& suggestedName) const;
    // Keeps the folder of a picked file (or the picked folder itself); an empty pick changes nothing.
    void rememberFile(const QString& path);
    void rememberFolder(const QString& path);

private:
    QString last_;
};
