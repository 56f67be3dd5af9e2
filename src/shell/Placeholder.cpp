// Screens of the application shell join here.
