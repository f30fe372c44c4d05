#pragma once

// A save's busy flag: raised by the press that starts a save, so a second press while it runs does
// nothing; lowered when the save has ended, whichever way.
class SaveGuard {
public:
    bool begin()
    {
        if (busy_)
            return false;
        busy_ = true;
        return true;
    }
    void end() { busy_ = false; }
    bool busy() const { return busy_; }

private:
    bool busy_ = false;
};
