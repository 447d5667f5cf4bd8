#pragma once

/// Puts the teacher's static state back to what a fresh application start has.
void ResetTeacherState();
