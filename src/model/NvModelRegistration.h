#pragma once
// Registration of the object model's own classes with the class registry, called once at
// start-up before the business-object families register theirs.

void RegisterObjectModelClasses();

// The object model's classes, then every business-object family: the one call the program's
// start-up makes.
void RegisterBusinessObjects();
