#pragma once

#include "ui/plan/container_layout_screen_state.h"

// The one way in which tests and benchmarks reach the home screen's state beyond its own operations: the
// groups' writers, and, for what no operation sets on its own (a single-bay view of a small plan), an edit
// of a group's fields. An edit is silent; the test announces it when the screen is to draw it, so that a
// benchmark can time that drawing.
struct HomeStateTestSeam {
    static HomePlan& plan(ContainerLayoutScreenState& state) { return *state.plan_; }
    static HomeMarks& marks(ContainerLayoutScreenState& state) { return *state.marks_; }
    static HomeManifest& manifest(ContainerLayoutScreenState& state) { return *state.manifest_; }
    static HomeReport& report(ContainerLayoutScreenState& state) { return *state.report_; }
    static HomeSession& session(ContainerLayoutScreenState& state) { return *state.session_; }
    static HomeScreenFlags& screenFlags(ContainerLayoutScreenState& state) { return *state.flags_; }

    template <class View, class Edit> static void edit(HomeStateGroupOf<View>& group, Edit edit) { edit(group.data_); }

    // Every group announces a change, so the whole screen is drawn again.
    static void announceAll(ContainerLayoutScreenState& state)
    {
        emit state.plan_->changed();
        emit state.marks_->changed();
        emit state.manifest_->changed();
        emit state.report_->changed();
        emit state.session_->changed();
        emit state.flags_->changed();
    }
};
