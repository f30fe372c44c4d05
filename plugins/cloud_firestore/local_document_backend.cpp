/*
 * Serves document calls from the local account store, after checking each against the signed-in
 * account. Calls that name a document pass through requireOwn before they reach the store, while a
 * query is filtered by owner afterwards. Both take the account id from signedInUid, so without a
 * signed-in account each of them is refused.
 */
#include "plugins/cloud_firestore/local_document_backend.h"

#include "plugins/firebase_core/backend_app.h"
#include "plugins/firebase_core/local_account_store.h"
#include "plugins/firebase_core/service_refusal.h"

namespace {

[[noreturn]] void denied()
{
    throw ServiceRefusal("PERMISSION_DENIED", "Missing or insufficient permissions.");
}

} // namespace

LocalDocumentBackend::LocalDocumentBackend(
    std::shared_ptr<LocalAccountStore> store, std::shared_ptr<SignedInIdentity> identity)
    : store_(std::move(store))
    , identity_(std::move(identity))
{
}

std::string LocalDocumentBackend::signedInUid() const
{
    // A missing identity object, no uid and an empty uid all count as signed out.
    auto uid = identity_ ? identity_->uid() : std::nullopt;
    if (!uid || uid->empty())
        denied();
    return *uid;
}

void LocalDocumentBackend::requireOwn(const std::string& id) const
{
    // Only the id is compared, whatever the collection: signed in as "u1", a call for "u2" throws
    // before the store is touched.
    if (id != signedInUid())
        denied();
}

void LocalDocumentBackend::set(const std::string& collection, const std::string& id, const Json& data)
{
    requireOwn(id);
    store_->setDocument(collection, id, data);
}

void LocalDocumentBackend::update(const std::string& collection, const std::string& id, const Json& fields)
{
    requireOwn(id);
    store_->updateDocument(collection, id, fields);
}

std::optional<DocumentBackend::Json> LocalDocumentBackend::get(const std::string& collection, const std::string& id)
{
    requireOwn(id);
    return store_->document(collection, id);
}

DocumentBackend::Found LocalDocumentBackend::queryEqual(
    const std::string& collection, const std::string& field, const Json& value)
{
    // Read before the query, so a signed-out caller gets a refusal rather than an empty list.
    const std::string uid = signedInUid();
    Found own;
    for (auto& [id, data] : store_->documentsWhere(collection, field, value)) {
        if (id == uid)
            own.emplace_back(id, std::move(data));
    }
    return own;
}

void LocalDocumentBackend::remove(const std::string& collection, const std::string& id)
{
    requireOwn(id);
    store_->deleteDocument(collection, id);
}
