/*
 * Runs the program's tests with GoogleTest and returns their result.
 */
#include "support/TestProcess.h"

int main(int argc, char** argv)
{
    return support::TestProcess(argc, argv).Run();
}
