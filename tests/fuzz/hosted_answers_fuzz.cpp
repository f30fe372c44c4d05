// Any answers the hosted account service or document database may send end in an account, a
// document, a refusal or an error, never a crash. The input is the service's answers in order,
// split at lines of "--"; an answer starting with "!" comes with an error status.
#include "plugins/cloud_firestore/firestore_values.h"
#include "plugins/cloud_firestore/rest_document_backend.h"
#include "plugins/firebase_auth/rest_auth_backend.h"
#include "plugins/firebase_core/http_client.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>

namespace {

// Cuts the input at each newline, two dashes, newline. The text "{}\n--\n!{}" gives a 200 answer
// and a 400 answer, both with the body "{}", since the mark itself is removed. Empty input still
// gives one answer with an empty body.
std::vector<HttpResponse> answersOf(std::string_view text)
{
    std::vector<HttpResponse> answers;
    constexpr std::string_view separator = "\n--\n";
    while (true) {
        const std::size_t end = text.find(separator);
        std::string_view body = text.substr(0, end);
        HttpResponse answer { 200, {} };
        if (!body.empty() && body.front() == '!') {
            answer.status = 400;
            body.remove_prefix(1);
        }
        answer.body = std::string(body);
        answers.push_back(std::move(answer));
        // With no separator left, substr has already taken the whole rest, so the last answer is
        // stored before the loop ends.
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + separator.size());
    }
    return answers;
}

template <class Call>
void tryCall(Call call)
{
    try {
        call();
    } catch (const std::exception&) {
    }
}

HostedOptions fuzzOptions()
{
    HostedOptions options;
    options.apiKey = "fuzz-key";
    options.projectId = "demo-fuzz";
    options.identityToolkitUrl = "https://accounts.invalid/v1";
    options.secureTokenUrl = "https://tokens.invalid/v1";
    options.firestoreUrl = "https://documents.invalid/v1";
    return options;
}

// Made once per process and shared by every input, so what one run writes here is still there for
// the next.
const std::string& sessionFolder()
{
    static const std::string folder = [] {
        std::string path = (std::filesystem::temp_directory_path() / "hosted-fuzz-XXXXXX").string();
        if (!mkdtemp(path.data()))
            std::abort();
        return path;
    }();
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::vector<HttpResponse> answers = answersOf(std::string_view(reinterpret_cast<const char*>(data), size));
    std::size_t next = 0;
    HttpClient::setTransportForTesting([&](const HttpRequest&) {
        // Once the input's answers are used up, each further request gets a 503, so calls that ask
        // again still get an answer.
        return next < answers.size() ? answers[next++] : HttpResponse { 503, {} };
    });

    // Must come before the backend is made, so that a session file left by an earlier input cannot
    // change how this one runs.
    std::filesystem::remove(sessionFolder() + "/auth_session.json");
    auto auth = std::make_shared<RestAuthBackend>(fuzzOptions(), sessionFolder());
    // The calls draw on one queue of answers, so their order decides which answer each gets; a
    // call that throws does not stop the later ones.
    tryCall([&] { (void)auth->signIn("officer@ship.test", "secret1"); });
    tryCall([&] { (void)auth->reload(); });
    tryCall([&] { auth->sendEmailVerification(nlohmann::ordered_json::object()); });
    RestDocumentBackend documents(fuzzOptions(), auth);
    tryCall([&] { (void)documents.get("UserData", "uid"); });
    tryCall([&] { (void)documents.queryEqual("UserData", "email", "officer@ship.test"); });
    tryCall([&] { auth->signOut(); });
    // Decodes each body directly too, so the decoder also sees bodies that no call above asked
    // for.
    for (const HttpResponse& answer : answers)
        tryCall([&] { (void)firestore_values::decodeFields(nlohmann::ordered_json::parse(answer.body)); });
    // The transport holds references to this function's locals and must be replaced before they
    // go.
    HttpClient::setTransportForTesting({});
    return 0;
}
