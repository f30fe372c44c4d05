#pragma once

#include <SQLiteCpp/Database.h>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

// Another program's hold on a store file: its lock, taken at construction and let go after `holdMs`
// on a thread of its own (or at destruction), so the program under test meets a locked file. A write
// lock still lets others read; an exclusive one keeps them out too.
class HeldStoreLock {
public:
    enum class Kind { write, exclusive };

    HeldStoreLock(const std::string& path, int holdMs, Kind kind = Kind::write)
        : database_(path, SQLite::OPEN_READWRITE)
    {
        database_.exec(kind == Kind::write ? "BEGIN IMMEDIATE" : "BEGIN EXCLUSIVE");
        releaser_ = std::thread([this, holdMs] {
            std::unique_lock lock(mutex_);
            released_.wait_for(lock, std::chrono::milliseconds(holdMs), [this] { return release_; });
            database_.exec("ROLLBACK");
        });
    }
    ~HeldStoreLock()
    {
        {
            std::lock_guard lock(mutex_);
            release_ = true;
        }
        released_.notify_one();
        releaser_.join();
    }
    HeldStoreLock(const HeldStoreLock&) = delete;
    HeldStoreLock& operator=(const HeldStoreLock&) = delete;

private:
    SQLite::Database database_;
    std::mutex mutex_;
    std::condition_variable released_;
    bool release_ = false;
    std::thread releaser_;
};
