#pragma once

#include "platform/services/url_launcher.h"

#include <QPromise>
#include <memory>
#include <utility>
#include <vector>

// Test double: records every launched link and answers `accept` (with `refusal` as the reason when
// false). With `holdAnswers` the answers wait until `answerHeld`, as an opener that ends late.
class FakeUrlLauncher final : public UrlLauncher {
public:
    std::vector<std::string> launched;
    bool accept = true;
    std::string refusal = "no application on this computer opens it";
    bool holdAnswers = false;

    QFuture<bool> canLaunch(const std::string&) override { return QtFuture::makeReadyFuture(accept); }
    QFuture<Outcome> launch(const std::string& url, Mode) override
    {
        launched.push_back(url);
        auto promise = std::make_shared<QPromise<Outcome>>();
        QFuture<Outcome> answer = promise->future();
        promise->start();
        held_.push_back(promise);
        if (!holdAnswers)
            answerHeld();
        return answer;
    }

    // Answers every held launch with what `accept` and `refusal` say now.
    void answerHeld()
    {
        for (const auto& promise : std::exchange(held_, {})) {
            promise->addResult(Outcome { accept, accept ? std::string() : refusal });
            promise->finish();
        }
    }
    size_t heldCount() const { return held_.size(); }

private:
    std::vector<std::shared_ptr<QPromise<Outcome>>> held_;
};
