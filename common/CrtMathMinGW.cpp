//===- common/CrtMathMinGW.cpp - Accurate sin and cos for the MinGW build -===//
//
// MinGW-w64's own sin, cos and sincos (libmingwex) are the x87 instructions
// fsin, fcos and fsincos, whose argument reduction is off by about 1E-6
// relative near multiples of pi. The constructions meet exactly that case:
// with an axis angle of 0 an auxiliary line ends at 5E7 * sin(pi15), which
// printed as 1.61554255216634E-7 instead of 1.61554457443259E-7, so the
// Windows answer differed from every other build in its last digits.
//
// These definitions take precedence over the library's (an object file
// given to the linker wins over an archive member) and call the C runtime
// DLL's functions, which reduce their argument correctly.
//
//===----------------------------------------------------------------------===//

extern "C" {

// The import table's entries of msvcrt.dll, as its import library names
// them.
extern double (*__imp_sin)(double);
extern double (*__imp_cos)(double);

double sin(double x) { return __imp_sin(x); }
double cos(double x) { return __imp_cos(x); }

// GCC joins sin and cos of one argument into a single sincos call.
void sincos(double x, double *s, double *c) {
  *s = __imp_sin(x);
  *c = __imp_cos(x);
}

} // extern "C"
