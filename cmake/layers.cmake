# Each folder of src/ is one layer and includes only the layers below it. A library does not
# see src/ as a whole: it sees a folder of its layer's own, build/layers/<layer>, which links
# in just its own folder and those below. An include from a higher or sideways layer is then
# not found, and the build fails where the layering would have been broken.
#
# Bottom up. The monitor and the setup window are siblings: neither sees the other.
set(RZ_LAYER_BELOW_protocol "")
set(RZ_LAYER_BELOW_link protocol)
set(RZ_LAYER_BELOW_core protocol)
set(RZ_LAYER_BELOW_settings protocol link core)
set(RZ_LAYER_BELOW_files protocol link core settings)
set(RZ_LAYER_BELOW_widgets protocol link core settings files)
set(RZ_LAYER_BELOW_report protocol link core settings files widgets)
set(RZ_LAYER_BELOW_bus protocol link core settings files)
set(RZ_LAYER_BELOW_monitor protocol link core settings files widgets report bus)
set(RZ_LAYER_BELOW_setup protocol link core settings files widgets report bus)
set(RZ_LAYER_BELOW_app protocol link core settings files widgets report bus monitor setup)
# Outside src/: the instrument stand-in knows the line and the register map, nothing of the
# program's windows; the tests, benchmarks and tools see every layer.
set(RZ_LAYER_BELOW_sim protocol link core)
set(RZ_LAYER_BELOW_all protocol link core settings files widgets report bus monitor setup app)

# The include folder of a layer: its own folder and those below, each a link into src/.
function(rz_layer_view layer out)
    set(view ${CMAKE_BINARY_DIR}/layers/${layer})
    if(NOT DEFINED RZ_LAYER_BELOW_${layer})
        message(FATAL_ERROR "no such layer: ${layer}")
    endif()
    set(seen ${RZ_LAYER_BELOW_${layer}})
    if(NOT layer STREQUAL "all")
        list(APPEND seen ${layer})
    endif()
    file(MAKE_DIRECTORY ${view})
    # A layer no longer seen (the table changed since the last configure) goes: only the link.
    file(GLOB linked RELATIVE ${view} ${view}/*)
    foreach(folder ${linked})
        if(IS_SYMLINK ${view}/${folder} AND NOT folder IN_LIST seen)
            file(REMOVE ${view}/${folder})
        endif()
    endforeach()
    foreach(folder ${seen})
        if(EXISTS ${PROJECT_SOURCE_DIR}/src/${folder} AND NOT EXISTS ${view}/${folder})
            file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${folder} ${view}/${folder} SYMBOLIC)
        endif()
    endforeach()
    set(${out} ${view} PARENT_SCOPE)
endfunction()

# The library's sources see their layer's folder, and nothing else of src/.
function(rz_layer target layer)
    rz_layer_view(${layer} view)
    target_include_directories(${target} PRIVATE ${view})
endfunction()

# Every target of this directory and below sees all layers (tests, benchmarks, tools).
macro(rz_all_layers)
    rz_layer_view(all rz_all_view)
    include_directories(${rz_all_view})
endmacro()
