/*
 * Declares the document backend that talks to the hosted service, with one private send method
 * shared by its public operations.
 */
#pragma once

#include "plugins/cloud_firestore/document_backend.h"
#include "plugins/firebase_core/backend_app.h"

#include <memory>

// The hosted document database over its REST interface (v1), signed in with the account's ID token.
class RestDocumentBackend final : public DocumentBackend {
public:
    RestDocumentBackend(HostedOptions options, std::shared_ptr<SignedInIdentity> identity);

    // These calls wait for the network, not for the local store.
    bool usesStoreWorker() const override { return false; }
    void set(const std::string& collection, const std::string& id, const Json& data) override;
    void update(const std::string& collection, const std::string& id, const Json& fields) override;
    std::optional<Json> get(const std::string& collection, const std::string& id) override;
    Found queryEqual(const std::string& collection, const std::string& field, const Json& value) override;
    void remove(const std::string& collection, const std::string& id) override;

private:
    struct Answer {
        long status;
        // Null when a successful answer was not valid JSON, and for an accepted 404.
        Json body;
    };
    // A null body sends none. With notFoundIsAnswer a 404 is returned to the caller instead of
    // thrown.
    Answer send(const std::string& method, const std::string& url, const Json* body, bool notFoundIsAnswer = false);
    std::string documentsUrl() const;
    std::string documentUrl(const std::string& collection, const std::string& id) const;

    HostedOptions options_;
    std::shared_ptr<SignedInIdentity> identity_;
};
