#pragma once

#include <QObject>

// A group of the home screen's state: fields that change together, assigned only by the group's own
// operations, which announce `changed` when they have changed them. Readers see the fields through
// `view()` and redraw from `changed`.
class HomeStateGroup : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    void changed();
};

template <class View> class HomeStateGroupOf : public HomeStateGroup {
public:
    using HomeStateGroup::HomeStateGroup;

    const View& view() const { return data_; }

protected:
    View data_;

private:
    friend struct HomeStateTestSeam;
};
