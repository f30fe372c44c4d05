#pragma once

#include <QProcess>
#include <QTemporaryDir>
#include <memory>
#include <string>

// The hosted account service's own local emulator (npm package firebase-tools), started on free
// loopback ports from a generated firebase.json in a private folder, and stopped when destroyed. It runs
// on testNode() (support/test_node.h): it needs Node 20 or later.
class AuthEmulator {
public:
    static bool nodeAvailable();

    AuthEmulator();
    ~AuthEmulator();

    bool start(std::string* why);
    std::string baseUrl() const; // http://127.0.0.1:<port>
    std::string projectId() const { return "demo-vantrel"; }

private:
    QTemporaryDir folder_;
    std::unique_ptr<QProcess> process_;
    int port_ = 0;
};
