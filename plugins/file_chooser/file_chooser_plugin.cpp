// Native part of a platform service; registered by the host program.
