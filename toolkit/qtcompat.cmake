# What the build does differently with Qt 5.15 and Qt 6: which of them it
# finds and builds with.

# Qt 6 when it is installed, Qt 5.15 otherwise; -DARCH_QT=5 or 6 chooses.
# Qt 5.15 is the one for Windows 7/8.1 and for distributions that ship no Qt 6.
set(ARCH_QT "" CACHE STRING "Qt major version to build with: 6, 5, or empty for Qt 6 when present")
# LinguistTools: lrelease builds the translations, lupdate keeps them up to date.
set(qt_components Core Gui Widgets Test LinguistTools)
if(NOT ARCH_QT)
    find_package(Qt6 6.4 QUIET COMPONENTS ${qt_components})
    if(Qt6_FOUND)
        set(ARCH_QT 6)
    else()
        set(ARCH_QT 5)
    endif()
endif()
if(ARCH_QT EQUAL 6)
    find_package(Qt6 6.4 REQUIRED COMPONENTS ${qt_components})
elseif(ARCH_QT EQUAL 5)
    set(QT_DEFAULT_MAJOR_VERSION 5)
    find_package(Qt5 5.15 REQUIRED COMPONENTS ${qt_components})
else()
    message(FATAL_ERROR "ARCH_QT is '${ARCH_QT}': 5 or 6 (or empty)")
endif()
message(STATUS "Building with Qt ${Qt${ARCH_QT}Core_VERSION}")
