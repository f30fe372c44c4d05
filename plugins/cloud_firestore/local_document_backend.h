#pragma once

#include "plugins/cloud_firestore/document_backend.h"

#include <memory>

class LocalAccountStore;
class SignedInIdentity;

// Documents in the local account store. As the hosted database's rules would, it lets a signed-in
// account read and change only the document whose id is its own account id.
class LocalDocumentBackend final : public DocumentBackend {
public:
    LocalDocumentBackend(std::shared_ptr<LocalAccountStore> store, std::shared_ptr<SignedInIdentity> identity);

    bool usesStoreWorker() const override { return true; }
    void set(const std::string& collection, const std::string& id, const Json& data) override;
    void update(const std::string& collection, const std::string& id, const Json& fields) override;
    std::optional<Json> get(const std::string& collection, const std::string& id) override;
    Found queryEqual(const std::string& collection, const std::string& field, const Json& value) override;
    void remove(const std::string& collection, const std::string& id) override;

private:
    std::string signedInUid() const;
    void requireOwn(const std::string& id) const;

    std::shared_ptr<LocalAccountStore> store_;
    std::shared_ptr<SignedInIdentity> identity_;
};
