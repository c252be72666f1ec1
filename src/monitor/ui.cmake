# The monitor's windows and dialogs (Qt Widgets); included from this folder's CMakeLists.txt.
add_library(rz_monitor_ui STATIC
    monitor_window.cpp instrument_picture.cpp choice_dialog.cpp comm_dialog.cpp ling_dialog.cpp
    about_window.cpp scan_dialogs.cpp statistics_window.cpp trend_window.cpp bus_job_dialogs.cpp
    bus_job_summary.cpp)
target_link_libraries(rz_monitor_ui PUBLIC rz_core rz_bus rz_bus_jobs rz_widgets Qt6::Widgets
    Qt6::Charts)
target_link_libraries(rz_monitor_ui PRIVATE rz_version)
rz_layer(rz_monitor_ui monitor)
