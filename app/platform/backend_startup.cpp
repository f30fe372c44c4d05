/*
 * Chains the start-up steps into one future: initialise the app over the method channel, log which
 * backend answered, install the state listener, then initialise the authentication client. A
 * failed step skips those after it and fails the returned future.
 */
#include "platform/backend_startup.h"

#include "engine/method_channel.h"
#include "platform/firebase_auth_client.h"
#include "platform/standard_folders.h"

#include <QDebug>

QFuture<void> initializeBackend(const BackendOptions& options)
{
    nlohmann::ordered_json arguments {
        { "options", options.hostedConfigured() ? options.clientOptions : nlohmann::ordered_json() },
        { "dataFolder", StandardFolders::instance().applicationSupport() },
    };
    return engine::MethodChannel("vantrel/firebase_core")
        .invokeMethod("initializeApp", std::move(arguments))
        .then([](const nlohmann::ordered_json& answer) {
            qDebug().noquote() << "backend:" << QString::fromStdString(answer.value("backend", std::string()));
            // Installed before initialize(), so that a state event raised during it is logged too.
            FirebaseAuthClient::instance().setStateListener([](const std::optional<AuthUser>& user) {
                if (user)
                    qDebug().noquote() << "User is signed in:" << QString::fromStdString(user->uid);
                else
                    qDebug().noquote() << "User is currently signed out";
            });
            return FirebaseAuthClient::instance().initialize();
        })
        .unwrap();
}
