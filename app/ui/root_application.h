#pragma once

class QWidget;

// Builds the root of the application: the navigator with its first screen.
QWidget* createRootApplication();
