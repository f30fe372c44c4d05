# Fails when a source above the kit does a job of the map's "One way for each job" its own way: makes or
# sets a busy overlay instead of CommonWidget::loadingWidget, or closes whatever page is on top
# (Navigator::pop, Navigator::replace) instead of its own page.
file(GLOB_RECURSE sources ${SOURCE_ROOT}/app/*.h ${SOURCE_ROOT}/app/*.cpp)
set(rules
    "new[ \t]+LoadingOverlay|LoadingOverlay::setBusy|<LoadingOverlay[ \t]*\\*>"
    "avigator[^;]*(->|\\.)(pop|replace)[ \t]*\\(")
set(found "")
foreach(source ${sources})
    file(RELATIVE_PATH rel ${SOURCE_ROOT} ${source})
    if(rel MATCHES "^app/kit/")
        continue()
    endif()
    foreach(rule ${rules})
        file(STRINGS ${source} lines REGEX "${rule}")
        foreach(line ${lines})
            string(STRIP "${line}" line)
            # A semicolon would split the line in the list.
            string(REPLACE ";" "" line "${line}")
            list(APPEND found "  ${rel}: ${line}")
        endforeach()
    endforeach()
endforeach()
if(found)
    list(JOIN found "\n" text)
    message(FATAL_ERROR "The busy overlay goes through CommonWidget::loadingWidget, and a page closes only "
        "itself (Navigator::closePage) or starts a new flow (Navigator::replaceAll):\n${text}")
endif()
