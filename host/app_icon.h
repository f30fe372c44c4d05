#pragma once

class QIcon;

// The program's icon (256, 48, 32 and 16 pixels square), drawn rather than shipped as an image file.
QIcon ProgramIcon();
