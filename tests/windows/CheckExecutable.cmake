cmake_minimum_required(VERSION 3.25)
# Reads the built Windows program back: a PE32 GUI executable for i386 that imports only the four
# DLLs every Windows program has loaded anyway (COM and MSAA wait until a screen reader asks),
# carrying MAINICON in five 32-bit sizes and the manifest.
# Run as: cmake -DEXE=... -DOBJDUMP=... -DWRESTOOL=... -DICOTOOL=... -DWORK=... -P CheckExecutable.cmake

function(expect haystack needle what)
    string(FIND "${haystack}" "${needle}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "${what}: \"${needle}\" not found")
    endif()
endfunction()

execute_process(COMMAND ${OBJDUMP} -p ${EXE} OUTPUT_VARIABLE headers COMMAND_ERROR_IS_FATAL ANY)
expect("${headers}" "file format pei-i386" "object format")
expect("${headers}" "Magic\t\t\t010b\t(PE32)" "optional header")
expect("${headers}" "Subsystem\t\t00000002\t(Windows GUI)" "subsystem")

string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${headers}")
set(system_dlls KERNEL32.dll USER32.dll GDI32.dll msvcrt.dll)
foreach(import IN LISTS imports)
    string(REPLACE "DLL Name: " "" dll "${import}")
    if(NOT dll IN_LIST system_dlls)
        message(FATAL_ERROR "imports ${dll}, beyond ${system_dlls}")
    endif()
endforeach()

file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${WRESTOOL} -x --type=group_icon --name=MAINICON -o ${WORK}/MAINICON.ico
    ${EXE} COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${ICOTOOL} -l ${WORK}/MAINICON.ico OUTPUT_VARIABLE icons
    COMMAND_ERROR_IS_FATAL ANY)
foreach(size 256 48 32 24 16)
    expect("${icons}" "--width=${size} --height=${size} --bit-depth=32" "MAINICON")
endforeach()
string(REGEX MATCHALL "--icon" entries "${icons}")
list(LENGTH entries count)
if(NOT count EQUAL 5)
    message(FATAL_ERROR "MAINICON holds ${count} images, not 5")
endif()

execute_process(COMMAND ${WRESTOOL} -x --raw --type=24 --name=1 ${EXE} OUTPUT_VARIABLE manifest
    COMMAND_ERROR_IS_FATAL ANY)
expect("${manifest}" "name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\"" "manifest")
expect("${manifest}" "requestedExecutionLevel level=\"asInvoker\"" "manifest")
message(STATUS "${EXE}: PE32 i386 GUI, importing ${system_dlls} only, MAINICON in five sizes, manifest")
