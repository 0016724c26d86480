#pragma once

#include "registration/JobModel.h"
#include "registration/ReceiptRowSource.h"

// Reordering a sample's lines, and the items of a group line, before the job is saved. A line
// never leaves its sample and an item never leaves its group line; whole records exchange places,
// OrderNo included (the save renumbers by position).
namespace pelmora::registration {

// Moves the entry of the row one place up. Returns how many list rows the entry travelled
// (negative: up), so that the screen can select it again; 0 when it is already first or the row
// names no entry of the model.
int MoveTestLineUp(JobModel& model, const ReceiptRowSource& row);

// The mirror image: one place down; the result is positive or 0.
int MoveTestLineDown(JobModel& model, const ReceiptRowSource& row);

} // namespace pelmora::registration
