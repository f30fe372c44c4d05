#pragma once

#include "engine/plugin_registrar.h"

// Registers the plug-in's channels with the engine.
// Method channel "vantrel/firebase_auth": currentUser, createUserWithEmailAndPassword {email, password},
// signInWithEmailAndPassword {email, password}, signOut, reload, delete, sendEmailVerification
// {actionCodeSettings}, sendPasswordResetEmail {email, actionCodeSettings}. Accounts are answered as
// {"uid", "email", "emailVerified"} or null. A refusal of the service fails with "auth/" + its code and
// the service's own text; other failures with "client/..." codes.
// Event channel "vantrel/firebase_auth/state": the signed-in account (or null) at listening and after
// every change.
void FirebaseAuthPluginRegisterWithRegistrar(engine::PluginRegistrar& registrar);
