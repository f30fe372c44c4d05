/*
 * Looks the account state up in the service locator and falls back to one that reports nobody
 * signed in, whose reload finishes at once and whose listeners are dropped.
 */
#include "common/accounts/account_state.h"
#include "platform_base/service_locator.h"

namespace {

class NoAccountState final : public AccountState {
public:
    std::optional<User> currentUser() const override { return std::nullopt; }
    QFuture<void> reload() override { return QtFuture::makeReadyFuture(); }
    void listenAuthState(AuthStateListener) override { }
};

} // namespace

AccountState& AccountState::instance()
{
    return ServiceLocator::findOr<AccountState>([] { return std::make_shared<NoAccountState>(); });
}
