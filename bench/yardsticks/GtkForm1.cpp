// Form1 as a GTK 3 programmer would write it, for the bench to set beside ours: the window, the
// picture stretched over Image1's bounds, and Panel1 with its caption, which a left-button drag
// moves. Sizes and colours are those of forms/Unit1Layout.h; everything else is GTK's default.
#include <gtk/gtk.h>

namespace {

struct Layout {
    int left;
    int top;
    int width;
    int height;
};

constexpr int clientWidth = 334;
constexpr int clientHeight = 219;
constexpr Layout image1 { 31, 17, 98, 96 };
constexpr Layout panel1 { 135, 87, 98, 90 };

// The form's clBtnFace and the panel's colour, with a one-pixel raised bevel.
constexpr const char* style = "window { background-color: #F0F0F0; }\n"
                              "#Panel1 { background-color: #C0E2CA; border: 1px solid;"
                              " border-color: #FFFFFF #A0A0A0 #A0A0A0 #FFFFFF; }\n";

// State the signal handlers share through their data pointer. It lives on main's stack, which
// outlasts the main loop that calls them.
struct Form1 {
    GtkWidget* fixed = nullptr;
    GtkWidget* panel = nullptr;
    GdkPixbuf* picture = nullptr;
    // Where the panel was last put; the handlers work from this and never ask GTK for the
    // position.
    Layout panelAt = panel1;
    bool dragging = false;
    double pressX = 0;
    double pressY = 0;
    Layout pressedAt {};
};

gboolean DrawStretched(GtkWidget* widget, cairo_t* cr, gpointer data)
{
    auto* form = static_cast<Form1*>(data);
    if (!form->picture)
        return FALSE;
    const double width = gtk_widget_get_allocated_width(widget);
    const double height = gtk_widget_get_allocated_height(widget);
    // The scale must be set before the source, which is placed in the coordinates then in force. A
    // picture 49 pixels wide in a 98 pixel area is scaled by 2.
    cairo_scale(cr, width / gdk_pixbuf_get_width(form->picture),
        height / gdk_pixbuf_get_height(form->picture));
    gdk_cairo_set_source_pixbuf(cr, form->picture, 0, 0);
    cairo_paint(cr);
    return TRUE;
}

// Root coordinates, since the panel moves under the pointer and its own would follow it.
gboolean Pressed(GtkWidget*, GdkEventButton* event, gpointer data)
{
    auto* form = static_cast<Form1*>(data);
    // GTK reports a double click as a further event of another type, which must not restart the
    // drag.
    if (event->button != GDK_BUTTON_PRIMARY || event->type != GDK_BUTTON_PRESS)
        return FALSE;
    form->dragging = true;
    form->pressX = event->x_root;
    form->pressY = event->y_root;
    form->pressedAt = form->panelAt;
    return TRUE;
}

gboolean Moved(GtkWidget*, GdkEventMotion* event, gpointer data)
{
    auto* form = static_cast<Form1*>(data);
    if (!form->dragging)
        return FALSE;
    // Measured from the press, not from the previous motion, so the fractions cut off by int do
    // not add up: pressed at 200 and now at 207.6, a panel from 135 goes to 142.
    form->panelAt.left = form->pressedAt.left + int(event->x_root - form->pressX);
    form->panelAt.top = form->pressedAt.top + int(event->y_root - form->pressY);
    gtk_fixed_move(GTK_FIXED(form->fixed), form->panel, form->panelAt.left, form->panelAt.top);
    return TRUE;
}

gboolean Released(GtkWidget*, GdkEventButton* event, gpointer data)
{
    // Letting go of another button leaves the drag running.
    if (event->button == GDK_BUTTON_PRIMARY)
        static_cast<Form1*>(data)->dragging = false;
    return FALSE;
}

// The size request is a minimum: a child whose content needs more room gets more.
void Place(GtkWidget* fixed, GtkWidget* child, const Layout& at)
{
    gtk_widget_set_size_request(child, at.width, at.height);
    gtk_fixed_put(GTK_FIXED(fixed), child, at.left, at.top);
}

} // namespace

int main(int argc, char** argv)
{
    // GTK takes its own options out of argv here, so the picture's path is looked for only
    // afterwards.
    gtk_init(&argc, &argv);
    Form1 form;
    // A file that cannot be loaded gives null, and DrawStretched then paints nothing.
    if (argc > 1)
        form.picture = gdk_pixbuf_new_from_file(argv[1], nullptr);

    GtkCssProvider* css = gtk_css_provider_new();
    gtk_css_provider_load_from_data(css, style, -1, nullptr);
    gtk_style_context_add_provider_for_screen(
        gdk_screen_get_default(), GTK_STYLE_PROVIDER(css), GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);

    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(window), "Form1");
    gtk_window_set_default_size(GTK_WINDOW(window), clientWidth, clientHeight);
    g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);

    form.fixed = gtk_fixed_new();
    gtk_container_add(GTK_CONTAINER(window), form.fixed);

    GtkWidget* image = gtk_drawing_area_new();
    g_signal_connect(image, "draw", G_CALLBACK(DrawStretched), &form);
    Place(form.fixed, image, image1);

    // A label has no window of its own to receive button events; the event box gives it one. Its
    // name is what the style's #Panel1 rule matches.
    form.panel = gtk_event_box_new();
    gtk_widget_set_name(form.panel, "Panel1");
    gtk_container_add(GTK_CONTAINER(form.panel), gtk_label_new("Panel1"));
    // Motion is asked for only while the left button is down, so plain hovering does not call
    // Moved.
    gtk_widget_add_events(
        form.panel, GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK | GDK_BUTTON1_MOTION_MASK);
    g_signal_connect(form.panel, "button-press-event", G_CALLBACK(Pressed), &form);
    g_signal_connect(form.panel, "motion-notify-event", G_CALLBACK(Moved), &form);
    g_signal_connect(form.panel, "button-release-event", G_CALLBACK(Released), &form);
    Place(form.fixed, form.panel, panel1);

    gtk_widget_show_all(window);
    gtk_main();
    return 0;
}
