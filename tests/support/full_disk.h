#pragma once

#include <QString>
#include <QTemporaryDir>
#include <cstddef>
#include <string>
#include <sys/resource.h>

// A real folder that can be made full. As root it is a small tmpfs mounted for the test, filled to the
// last page; where mounting is not allowed, a file-size limit of zero bytes (with SIGXFSZ ignored)
// makes every growing write fail the way a full disk does. Files written before fill() stay readable.
//
//   FullDisk disk;
//   writeOlderFile(disk.file("a.txt"));
//   disk.fill();
//   ... // every write now fails with "No space left on device" or "File too large"
//   disk.fill(8192); // nearly full: a larger write stops part of the way
class FullDisk {
public:
    // `size`: the tmpfs's whole size, room for the files written before fill() (rounded up to pages).
    explicit FullDisk(std::size_t size = 400 * 1024);
    ~FullDisk();
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    QString path() const { return dir_.path(); }
    QString file(const QString& name) const { return dir_.filePath(name); }
    bool isTmpfs() const { return mounted_; }

    // Leaves about `roomLeft` bytes (whole pages on the tmpfs) for the next writes.
    void fill(std::size_t roomLeft = 0);
    // The reason the system gives for a write that finds no room here.
    std::string noRoomReason() const;
    // Space again, for the part of a test that checks the program goes on once the disk has room.
    void release();

private:
    QTemporaryDir dir_;
    bool mounted_ = false;
    bool limited_ = false;
    rlimit savedLimit_ {};
    void (*savedHandler_)(int) = nullptr;
};

// The whole content of a file, or "<missing>".
std::string fileContent(const QString& path);
void writeFileForTest(const QString& path, const std::string& content);
