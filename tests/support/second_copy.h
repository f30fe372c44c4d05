#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// Another running copy of the program, in a process of its own (tests/second_copy): it holds the
// one-copy lock of a data folder ("lock", folder) or a file it is still writing ("write", path) until it
// ends.
class SecondCopy {
public:
    explicit SecondCopy(const QStringList& arguments,
        const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());
    // Ends its input and waits until it has ended.
    ~SecondCopy();
    SecondCopy(const SecondCopy&) = delete;
    SecondCopy& operator=(const SecondCopy&) = delete;

    // The next line it prints, without its line break; empty when it ended first.
    QString nextLine();
    void send(const QString& line);
    // Ends it as a crash or a kill would, and waits until it has.
    void kill();

private:
    QProcess process_;
};
