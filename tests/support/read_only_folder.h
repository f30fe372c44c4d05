#pragma once

#include <QString>

// A folder this process cannot write into, nor write its files, as a write-protected folder or a
// read-only medium is. As root, who writes through any file mode, the folder is bound onto itself
// read-only; otherwise the folder and its files lose their write bits. The destructor undoes it.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(QString path);
    ~ReadOnlyFolder();
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

private:
    void setWritable(bool writable) const;

    QString path_;
    bool mounted_ = false;
};
