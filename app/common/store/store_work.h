#pragma once

#include <QFuture>
#include <memory>
#include <string>
#include <vector>

// The work the officer started that changes the main store in steps apart in time: an import reads its
// file on a worker, then stores it in one transaction. The quit closes it before it writes the work-data
// file from the store: it waits for the work already holding (so the file holds it), and work that would
// begin afterwards is dropped before anything of it is stored. Used on the window's thread; a hold may
// be let go on any thread.
class StoreWork {
    struct Shared;

public:
    // Held from the moment the work has its file until its last write has ended (or it ended without
    // one). Letting go twice, or destroying it, after the first time does nothing.
    class Hold {
    public:
        Hold(std::shared_ptr<Shared> shared, std::string what);
        ~Hold();
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;
        void release();

    private:
        std::shared_ptr<Shared> shared_;
        std::string what_;
    };

    StoreWork();
    ~StoreWork();
    StoreWork(const StoreWork&) = delete;
    StoreWork& operator=(const StoreWork&) = delete;

    // A hold for `what` ("the stowage import"), or none once closed: the work is then dropped.
    std::shared_ptr<Hold> begin(const std::string& what);
    // No work begins from now on; the future ends once every hold has been let go.
    QFuture<void> close();
    // Work may begin again: the quit that closed it did not end the program.
    void reopen();
    bool isClosed() const;
    // What holds now, in the order it began.
    std::vector<std::string> holding() const;

    // What an officer is told of work dropped for the quit, and what the quit's overlay says while it
    // waits for work (`holding` as given above; none: the file is being written).
    static std::string droppedText(const std::string& what);
    static std::string waitText(const std::vector<std::string>& holding);

private:
    std::shared_ptr<Shared> shared_;
};
