// Compiled into every library that must stay free of QtGui and QtWidgets (see
// QtCoreOnly.cmake): linking either would define its marker here.
#if defined(QT_GUI_LIB) || defined(QT_WIDGETS_LIB)
#error "This library links QtCore only; QtGui or QtWidgets reached it through a link."
#endif
