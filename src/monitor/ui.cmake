# The monitor's windows and dialogs (Qt Widgets); included from this folder's CMakeLists.txt.
add_library(rz_monitor_ui STATIC
    monitor_window.cpp instrument_picture.cpp choice_dialog.cpp comm_dialog.cpp ling_dialog.cpp
    about_window.cpp)
target_link_libraries(rz_monitor_ui PUBLIC rz_core rz_fixed_pitch_font Qt6::Widgets)
target_compile_definitions(rz_monitor_ui PRIVATE RZ_VERSION="${PROJECT_VERSION}")

# The fixed-pitch face is a library of its own, needing only Qt Gui, so that windows and
# printouts outside the monitor line up weights in the same face.
add_library(rz_fixed_pitch_font STATIC fixed_pitch_font.cpp)
target_link_libraries(rz_fixed_pitch_font PUBLIC Qt6::Gui)
target_include_directories(rz_fixed_pitch_font PUBLIC ${PROJECT_SOURCE_DIR}/src)
