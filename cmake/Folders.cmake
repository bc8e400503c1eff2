# Every source folder is one target, named after its path below src: platform/data is platform_data.

# The programs and the two shared libraries lie side by side, as they do once installed.
set(PROGRAM_DIR ${PROJECT_BINARY_DIR}/program)
set(SHIPPED_DIR ${PROJECT_BINARY_DIR}/shipped)

# add_folder([SHARED <file name>] [QT] SOURCES <files...> [USES <targets...>] [PRIVATE <targets...>])
#
# QT runs moc and uic. Headers are included by their path below src. A target sees its own folder,
# those that it USES and, since a header includes its own target's, theirs in turn; never a folder that
# uses it, so an include that reaches upwards does not compile.
function(add_folder)
    cmake_parse_arguments(ARG "QT" "SHARED" "SOURCES;USES;PRIVATE" ${ARGN})
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
    string(REPLACE "/" "_" target ${folder})

    if(ARG_SHARED)
        add_library(${target} SHARED ${ARG_SOURCES})
        set_target_properties(${target} PROPERTIES OUTPUT_NAME ${ARG_SHARED} LIBRARY_OUTPUT_DIRECTORY ${PROGRAM_DIR})
    else()
        add_library(${target} STATIC ${ARG_SOURCES})
    endif()
    if(ARG_QT)
        set_target_properties(${target} PROPERTIES AUTOMOC ON)
        # Not AUTOUIC: with Ninja, that needs two builds to get a changed design into the program.
        file(GLOB designs CONFIGURE_DEPENDS *.ui)
        qt_wrap_ui(design_headers ${designs})
        target_sources(${target} PRIVATE ${design_headers})
        target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR})
    endif()

    set(root ${PROJECT_BINARY_DIR}/include/${target})
    cmake_path(GET folder PARENT_PATH parent)
    file(MAKE_DIRECTORY ${root}/${parent})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${folder} SYMBOLIC)
    target_include_directories(${target} PUBLIC ${root})
    target_link_libraries(${target} PUBLIC ${ARG_USES} PRIVATE ${ARG_PRIVATE})
endfunction()

# add_program(<name> <main source> USES <targets...>)
function(add_program name source)
    cmake_parse_arguments(ARG "" "" "USES" ${ARGN})
    add_executable(${name} ${source})
    target_link_libraries(${name} PRIVATE ${ARG_USES})
    set_target_properties(${name} PROPERTIES
        RUNTIME_OUTPUT_DIRECTORY ${PROGRAM_DIR} BUILD_WITH_INSTALL_RPATH ON INSTALL_RPATH "$ORIGIN")
endfunction()
