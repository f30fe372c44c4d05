/*
 * Keeps the process-wide account state in one static slot, which instance() fills on demand with
 * an object that reports nobody signed in.
 */
#include "common/account_state.h"

namespace {

class NoAccountState final : public AccountState {
public:
    std::optional<User> currentUser() const override { return std::nullopt; }
    QFuture<void> reload() override { return QtFuture::makeReadyFuture(); }
    void listenAuthState(AuthStateListener) override { }
};

std::shared_ptr<AccountState>& current()
{
    static std::shared_ptr<AccountState> state;
    return state;
}

} // namespace

AccountState& AccountState::instance()
{
    if (!current())
        current() = std::make_shared<NoAccountState>();
    return *current();
}

void AccountState::setInstance(std::shared_ptr<AccountState> state)
{
    // A null state empties the slot, and the next instance() call puts the signed-out default
    // back.
    current() = std::move(state);
}
