/*
 * Runs the shared account scenario twice, once with the hosted client talking to a local emulator
 * and once with the embedded service. Each test initialises the backend on a fresh temporary
 * folder, checks that the intended one was chosen, fills in the callbacks and hands over to
 * runAccountScenario(). The callbacks hide how mail is found: the emulator is asked for its list
 * of issued codes, while the local service leaves .eml files in its data folder. The first test is
 * skipped where node is missing.
 */
#include "account_scenario.h"
#include "support/auth_emulator.h"

#include "plugins/firebase_core/backend_test_support.h"
#include "plugins/firebase_core/http_client.h"
#include "support/temp_folder.h"

#include <QDir>
#include <QUrl>
#include <QUrlQuery>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace backend_test;

namespace {

// Points each service address at the emulator, which serves the hosted services under paths that
// begin with their usual host names. The project id must be the emulator's own, as newestCode()
// looks up the codes under it.
Json emulatorOptions(const AuthEmulator& emulator)
{
    return { { "apiKey", "fake-api-key" }, { "projectId", emulator.projectId() },
        { "identityToolkitUrl", emulator.baseUrl() + "/identitytoolkit.googleapis.com/v1" },
        { "secureTokenUrl", emulator.baseUrl() + "/securetoken.googleapis.com/v1" },
        { "firestoreUrl", emulator.baseUrl() + "/v1" } };
}

// The emulator lists every out-of-band code it issued; the newest of a kind for an address wins.
Json newestCode(const AuthEmulator& emulator, const std::string& requestType, const std::string& email)
{
    HttpRequest request;
    request.url = emulator.baseUrl() + "/emulator/v1/projects/" + emulator.projectId() + "/oobCodes";
    Json codes = Json::parse(HttpClient::send(request).body);
    // Each match replaces the one before, so the last in the emulator's list is taken as the
    // newest. Without a match this stays null.
    Json newest;
    for (const auto& code : codes["oobCodes"])
        if (code.value("email", "") == email && code.value("requestType", "") == requestType)
            newest = code;
    return newest;
}

// Goes through the mail files in name order and keeps the address from the last match, so the
// names must sort in the order of writing. Gives an empty string if no mail fits.
std::string localMailContinueUrl(const std::string& folder, const std::string& kind, const std::string& email)
{
    QDir mail(QString::fromStdString(folder + "/mail"));
    std::string continueUrl;
    for (const QFileInfo& file : mail.entryInfoList({ "*.eml" }, QDir::Files, QDir::Name)) {
        if (!file.fileName().contains(QString::fromStdString(kind)))
            continue;
        QFile content(file.filePath());
        content.open(QIODevice::ReadOnly);
        const QString text = QString::fromUtf8(content.readAll());
        // The angle brackets make the whole address count, so one that merely ends in the same
        // text does not match.
        if (!text.contains(QString::fromStdString("To: <" + email + ">")))
            continue;
        // The header name with its colon and space is 16 characters long, which mid(16) cuts off
        // to leave the bare address.
        for (const QString& line : text.split("\r\n"))
            if (line.startsWith("X-Continue-Url: "))
                continueUrl = line.mid(16).toStdString();
    }
    return continueUrl;
}

} // namespace

// All emulator scenarios are one test so the emulator starts once per run.
TEST(AccountScenario, hostedClientAgainstTheAccountEmulator)
{
    if (!AuthEmulator::nodeAvailable())
        GTEST_SKIP() << "node is not installed, so the account emulator (firebase-tools) cannot run";
    AuthEmulator emulator;
    std::string why;
    ASSERT_TRUE(emulator.start(&why)) << why;

    TempFolder folder;
    const std::string dataFolder = folder.path().toStdString();
    registerPlugins();
    // Passing options selects the hosted client; the other test passes none and gets the local
    // service. The check keeps the scenario from running against the wrong one unnoticed.
    ASSERT_EQ(initialize(dataFolder, emulatorOptions(emulator))["backend"], "hosted");

    AccountServiceUnderTest service;
    service.name = "hosted client";
    service.sessionFile = dataFolder + "/auth_session.json";
    service.lastMailContinueUrl = [&](const std::string& kind, const std::string& email) {
        Json code = newestCode(emulator, kind == "verifyEmail" ? "VERIFY_EMAIL" : "PASSWORD_RESET", email);
        // The continue address sits percent-encoded inside the link's own query, so it has to be
        // fully decoded before it can equal the address that was sent.
        QUrlQuery query(QUrl(QString::fromStdString(code.value("oobLink", ""))));
        return query.queryItemValue("continueUrl", QUrl::FullyDecoded).toStdString();
    };
    // Does by request what opening the link would do: it hands the code from the mail back to the
    // service. The assertion leaves only this lambda, but the test is still marked as failed.
    service.followVerificationLink = [&](const std::string& email) {
        Json code = newestCode(emulator, "VERIFY_EMAIL", email);
        HttpRequest apply;
        apply.method = "POST";
        apply.url = emulator.baseUrl() + "/identitytoolkit.googleapis.com/v1/accounts:update?key=fake-api-key";
        apply.headers["Content-Type"] = "application/json";
        apply.body = Json { { "oobCode", code.value("oobCode", "") } }.dump();
        ASSERT_EQ(HttpClient::send(apply).status, 200);
    };
    // Initialises again on the same folder while the emulator keeps running, so both the stored
    // session and the account outlive the restart.
    service.restart = [&] { initialize(dataFolder, emulatorOptions(emulator)); };
    runAccountScenario(service);
}

TEST(AccountScenario, embeddedLocalService)
{
    TempFolder folder;
    const std::string dataFolder = folder.path().toStdString();
    registerPlugins();
    ASSERT_EQ(initialize(dataFolder)["backend"], "local");

    AccountServiceUnderTest service;
    service.name = "local service";
    service.sessionFile = dataFolder + "/local_session.json";
    service.lastMailContinueUrl = [&](const std::string& kind, const std::string& email) {
        return localMailContinueUrl(dataFolder, kind, email);
    };
    // The address counts as verified once the mail is written.
    service.followVerificationLink = [](const std::string&) {};
    // The same data folder is used again, so accounts and session must be read back from disk.
    service.restart = [&] { initialize(dataFolder); };
    runAccountScenario(service);
}
