# cmake -DLUPDATE=lupdate -DSOURCE=tree -DWORK=folder -DFOLDERS="app;..." -P check_translations.cmake
# Every translation file of the program holds every text the sources give to
# tr(), each translated, and no text the sources no longer have: Qt's lupdate,
# run over the sources into a copy of each, finds nothing new and nothing gone.
file(GLOB ts_files ${SOURCE}/assets/translations/*.ts)
if(NOT ts_files)
    message(FATAL_ERROR "no translation in ${SOURCE}/assets/translations")
endif()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(failed FALSE)
foreach(ts IN LISTS ts_files)
    get_filename_component(name ${ts} NAME)
    file(COPY ${ts} DESTINATION ${WORK})
    execute_process(COMMAND ${LUPDATE} -locations none ${FOLDERS} -ts ${WORK}/${name}
                    WORKING_DIRECTORY ${SOURCE} RESULT_VARIABLE status OUTPUT_QUIET)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "lupdate failed on ${name}")
    endif()
    file(STRINGS ${WORK}/${name} stale REGEX "type=\"(unfinished|vanished|obsolete)\"")
    list(LENGTH stale count)
    if(count GREATER 0)
        message(SEND_ERROR "${name}: ${count} texts new, untranslated or no longer in the sources; "
                           "run make translations and translate what it marks unfinished")
        set(failed TRUE)
    endif()
endforeach()
if(failed)
    message(FATAL_ERROR "the translations are behind the sources")
endif()
