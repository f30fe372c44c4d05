# Fails when a source makes a preference key outside the key headers (app/platform/settings/keys/): a key
# made on the spot from a text is the misspelling the named keys keep from building.
file(GLOB_RECURSE sources ${SOURCE_ROOT}/app/*.h ${SOURCE_ROOT}/app/*.cpp ${SOURCE_ROOT}/tests/*.h
    ${SOURCE_ROOT}/tests/*.cpp ${SOURCE_ROOT}/bench/*.h ${SOURCE_ROOT}/bench/*.cpp)
set(made "")
foreach(source ${sources})
    file(RELATIVE_PATH rel ${SOURCE_ROOT} ${source})
    if(rel MATCHES "^app/platform/settings/(keys/|preference_key\\.h$)")
        continue()
    endif()
    file(STRINGS ${source} lines REGEX "PreferenceKey[ \t]*::[ \t]*named")
    if(lines)
        list(APPEND made "  ${rel}")
    endif()
endforeach()
if(made)
    list(JOIN made "\n" text)
    message(FATAL_ERROR "Name a preference key in a header of app/platform/settings/keys/, not on the spot:\n${text}")
endif()
