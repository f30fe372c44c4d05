# Precompiled headers: the standard library, Qt and JSON headers that most sources include, compiled once per
# group of targets that share compile flags, and reused by every target of the group. A batch or a source then
# loads them instead of parsing them again. Only the project's outside headers go in: an edit of the project
# never rebuilds a precompiled header.
#
# GCC takes a precompiled header only when the optimisation level and the macros its headers read match, so
# the groups split by level (the programs at -O2, the tests at -O1) and by Qt Widgets (the layers below the
# kit see none). Qt Test reads which Qt modules a program links, so it stays out and each test parses it.
# Clang refuses a header compiled with other macros instead of falling back, so it builds without them (the
# fuzz build). The per-source build goes without them too unless -DVANTREL_PCH=ON: there a source that does
# not include what it uses fails. With them a source compiles in about two thirds of the time, but GCC 12
# inlines differently behind them and raises false -Warray-bounds alarms on `"text" + std::string`.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_UNITY_BUILD)
    set(VANTREL_PCH_DEFAULT ON)
else()
    set(VANTREL_PCH_DEFAULT OFF)
endif()
option(VANTREL_PCH "Precompile the standard library, Qt and JSON headers per group of targets" ${VANTREL_PCH_DEFAULT})

set(VANTREL_PCH_CORE_HEADERS
    <algorithm> <array> <chrono> <cstdint> <functional> <map> <memory> <optional> <set> <stdexcept> <string>
    <string_view> <unordered_map> <utility> <vector>
    <nlohmann/json.hpp>
    <QtCore/QDebug> <QtCore/QDir> <QtCore/QFile> <QtCore/QFileInfo> <QtCore/QFuture> <QtCore/QObject>
    <QtCore/QPointer> <QtCore/QPromise> <QtCore/QString> <QtCore/QStringList> <QtCore/QTimer>
    <QtConcurrent/QtConcurrentRun>)
set(VANTREL_PCH_WIDGETS_HEADERS ${VANTREL_PCH_CORE_HEADERS}
    <QtGui/QColor> <QtGui/QKeyEvent> <QtGui/QMouseEvent> <QtGui/QPainter> <QtGui/QPixmap>
    <QtWidgets/QAbstractButton> <QtWidgets/QApplication> <QtWidgets/QCheckBox> <QtWidgets/QComboBox>
    <QtWidgets/QHBoxLayout> <QtWidgets/QHeaderView> <QtWidgets/QLabel> <QtWidgets/QLineEdit>
    <QtWidgets/QListView> <QtWidgets/QPushButton> <QtWidgets/QScrollArea> <QtWidgets/QScrollBar>
    <QtWidgets/QTableView> <QtWidgets/QToolButton> <QtWidgets/QVBoxLayout> <QtWidgets/QWidget>)
set(VANTREL_PCH_TEST_HEADERS <gtest/gtest.h> <QtCore/QTemporaryDir> <QtCore/QElapsedTimer>)

set(VANTREL_PCH_STUB ${CMAKE_BINARY_DIR}/precompiled_headers/stub.cpp)
file(CONFIGURE OUTPUT ${VANTREL_PCH_STUB} CONTENT "// Only the precompiled header of its target is wanted.\n")

# A group's headers are compiled by a small target of its own, so the targets that reuse them wait for that
# compile alone and not for a library's whole build. `links` give it the compile flags of the group's users.
function(add_precompiled_header_group group)
    cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" "HEADERS;LINKS;OPTIONS")
    if(NOT VANTREL_PCH)
        return()
    endif()
    add_library(pch_${group} OBJECT ${VANTREL_PCH_STUB})
    target_link_libraries(pch_${group} PRIVATE ${ARG_LINKS})
    target_compile_options(pch_${group} PRIVATE ${ARG_OPTIONS})
    set_target_properties(pch_${group} PROPERTIES UNITY_BUILD OFF AUTOMOC OFF)
    target_precompile_headers(pch_${group} PRIVATE ${ARG_HEADERS})
endfunction()

function(use_precompiled_headers target group)
    if(VANTREL_PCH)
        target_precompile_headers(${target} REUSE_FROM pch_${group})
    endif()
endfunction()
