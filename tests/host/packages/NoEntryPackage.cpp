// A shared library that is no package: it exports no package entry.
extern "C" int vxNotAPackage() { return 42; }
