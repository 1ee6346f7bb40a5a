// The craft: the Avatar and every enemy kind, each with its own shape and palette
// so that it reads at a glance at the game's own scale.
#include <algorithm>
#include <cmath>
#include <utility>

#include "tools/art.h"
#include "tools/pictures.h"

namespace {

// Dark outline colour shared by all the craft, passed to fillOutlined.
const Colour rim = rgb(16, 14, 28);

// The fraction of the cycle done, from 0 up to but not including 1. The last frame stops one step
// short, so the loop runs into frame 0 without showing a pose twice. The count that each artist
// passes has to agree with its slot's frame count in the sheet table, or the loop will jump.
float phaseOf(int frame, int frames) { return static_cast<float>(frame) / static_cast<float>(frames); }

// ---- Avatar: a silver fighter facing right, its engine flame never still.

void drawAvatar(Canvas& cell, int frame) {
  const float p = phaseOf(frame, 6);
  // Both waves make a whole number of turns per cycle, so the flicker closes on itself. The same
  // holds for other motions here: a multiplier of p inside a sine must be a whole number.
  const float flame = 6.5f + 2.0f * std::sin(tau * p) + 1.0f * std::sin(2.0f * tau * p + 1.3f);
  const float wobble = 0.5f * std::sin(tau * p * 2.0f);
  glowAll(cell, ellipse(8.0f - flame * 0.45f, 10.0f + wobble, flame * 0.55f + 1.5f, 3.6f), rgb(255, 120, 40), 2.0f);
  // From here the flame is layered from the outside in, orange, yellow and near white, each layer
  // shorter and closer to the nozzle than the one before.
  fill(cell, ellipse(8.5f - flame * 0.5f, 10.0f + wobble, flame * 0.55f + 0.8f, 3.2f), rgb(255, 110, 30));
  fill(cell, ellipse(9.0f - flame * 0.4f, 10.0f + wobble * 0.5f, flame * 0.4f + 0.5f, 2.0f), rgb(255, 220, 90));
  fill(cell, ellipse(9.5f - flame * 0.2f, 10.0f, flame * 0.22f + 0.6f, 1.0f), rgb(255, 255, 235));
  for (int spark = 0; spark < 2; ++spark) {
    // p * 6 is the frame number, so a spark drifts back one pixel per frame and starts again after
    // six. The second runs three pixels ahead: in frame 4 the first is at 4 and the second at 7
    // mod 6 = 1.
    const float drift = std::fmod(p * 6.0f + static_cast<float>(spark) * 3.0f, 6.0f);
    fill(cell, circle(8.0f - flame - 1.0f - drift, 10.0f + (spark == 0 ? -1.5f : 1.5f), 0.8f), rgb(255, 200, 80));
  }
  const Colour wing = rgb(60, 84, 160);
  // The wings and engine go down before the hull, which then covers their roots.
  fillOutlined(cell, polygon({{15, 7.5f}, {27, 7.5f}, {19, 1.5f}, {13, 1.5f}}), litHull(wing, 1, 8), rim);
  fillOutlined(cell, polygon({{15, 12.5f}, {27, 12.5f}, {19, 18.5f}, {13, 18.5f}}), litHull(wing, 12, 19), rim);
  fillOutlined(cell, box(10.0f, 10.0f, 2.5f, 3.8f, 1.0f), rgb(70, 72, 86), rim);
  const Shape hull = polygon({{10, 6.5f}, {29, 5.5f}, {39, 7.8f}, {44.5f, 10}, {39, 12.2f}, {29, 14.5f}, {10, 13.5f}});
  fillOutlined(cell, hull, litHull(rgb(200, 212, 230), 5.5f, 14.5f), rim);
  // The stripe is a plain box; intersecting it with the hull keeps it from sticking out past the
  // slanted outline.
  fill(cell, intersect(hull, box(24.0f, 12.3f, 13.0f, 0.9f)), rgb(40, 110, 235));
  fill(cell, polygon({{26, 7}, {36, 7.6f}, {38.5f, 9}, {27, 9.2f}}),
       verticalGradient(rgb(180, 250, 255), rgb(60, 190, 240), rgb(20, 70, 140), 7.0f, 9.5f));
  // Lit for the first half of the six frames and dim for the second.
  const bool blinkOn = frame < 3;
  fill(cell, circle(14.5f, 2.5f, 1.0f), blinkOn ? rgb(255, 80, 80) : rgb(120, 30, 30));
  fill(cell, circle(14.5f, 17.5f, 1.0f), blinkOn ? rgb(120, 255, 120) : rgb(30, 110, 30));
}

// ---- Snake: a green serpent of armoured segments, a wave running down its body.

void drawSnake(Canvas& cell, int frame) {
  const float p = phaseOf(frame, 20);
  constexpr int segments = 8;
  // Gives the middle of segment i, with 0 the head. The swing grows from 35% of 3.6 pixels at the
  // head to the full amount from segment 4 on, and the lag of 0.8 radians per segment sends the
  // wave towards the tail.
  auto centre = [p](int i) {
    const float along = static_cast<float>(i);
    const float swing = std::min(1.0f, 0.35f + 0.18f * along);
    return Point{8.0f + along * 4.5f, 10.0f + 3.6f * swing * std::sin(tau * p - along * 0.8f)};
  };
  // Runs from the tail forwards so that each segment overlaps the one behind it. Segment 0 is left
  // out because the head is drawn separately, on top. Radii go from about 2.5 at the tail to 4.6
  // behind the head.
  for (int i = segments - 1; i >= 1; --i) {
    const Point c = centre(i);
    const float radius = 5.0f - static_cast<float>(i) * 0.36f;
    const Colour scales = i % 2 == 0 ? rgb(70, 200, 70) : rgb(40, 160, 60);
    fillOutlined(cell, circle(c.x, c.y, radius), litBall(scales, c.x, c.y, radius), rim);
    fill(cell, intersect(circle(c.x, c.y, radius - 0.4f), box(c.x + radius * 0.2f, c.y, 0.7f, radius)),
         rgb(230, 230, 70));
  }
  const Point head = centre(0);
  // The two prongs come before the head so that its ellipse hides where they begin.
  fillOutlined(cell, capsule({head.x - 3.0f, head.y - 2.5f}, {head.x - 6.5f, head.y - 1.0f}, 0.8f), rgb(240, 230, 160), rim);
  fillOutlined(cell, capsule({head.x - 3.0f, head.y + 2.5f}, {head.x - 6.5f, head.y + 1.0f}, 0.8f), rgb(240, 230, 160), rim);
  fillOutlined(cell, ellipse(head.x, head.y, 6.2f, 5.0f), litBall(rgb(30, 130, 60), head.x, head.y, 6.0f), rim);
  fill(cell, circle(head.x - 2.2f, head.y - 1.4f, 1.6f), rgb(255, 40, 40));
  fill(cell, circle(head.x - 2.6f, head.y - 1.8f, 0.6f), rgb(255, 220, 220));
}

// ---- Bloodfish: a crimson fish-craft with a beating tail and sharp teeth.

void drawBloodfish(Canvas& cell, int frame) {
  const float p = phaseOf(frame, 9);
  const float wag = 3.0f * std::sin(tau * p);
  // The offset of 3.1 radians is nearly half a turn, so the tail's root moves slightly against the
  // sweep of its tips, which makes the tail look as if it bends.
  const float flex = 0.6f * std::sin(tau * p + 3.1f);
  const Colour fin = rgb(150, 16, 48);
  fillOutlined(cell, polygon({{31, 9.0f + flex}, {43.5f, 3.5f + wag}, {40, 10 + wag}, {43.5f, 16.5f + wag}, {31, 11.0f + flex}}),
               litHull(fin, 3.5f, 16.5f), rim);
  fillOutlined(cell, polygon({{14, 5.5f}, {22, 1.2f}, {27, 1.8f}, {26, 5.5f}}), litHull(fin, 1, 6), rim);
  const Shape body = blend(ellipse(19.0f, 10.0f + flex * 0.5f, 14.0f, 6.6f), ellipse(30.0f, 10.0f + flex, 5.0f, 3.0f), 2.0f);
  fillOutlined(cell, body, [flex](float x, float y) {
    // t goes from 0 at the top of the body to 1 at the bottom: the main ellipse is 13.2 pixels
    // high and its top sits at 3.4 plus half the flex. Including the flex here makes the colours
    // move with the body.
    const float t = std::clamp((y - 3.4f - flex * 0.5f) / 13.2f, 0.0f, 1.0f);
    const Colour back = mix(rgb(230, 50, 60), rgb(120, 10, 30), std::clamp((x - 6.0f) / 30.0f, 0.0f, 1.0f));
    const Colour belly = rgb(255, 190, 170);
    // Above 0.62 the back darkens downwards; below it the colour turns to the pale belly over a
    // quarter of the height, being complete at t = 0.87.
    return t < 0.62f ? scaled(back, 1.15f - 0.5f * t) : mix(back, belly, std::clamp((t - 0.62f) * 4.0f, 0.0f, 1.0f));
  }, rim);
  // The dark mouth goes on first, as the backdrop that the teeth stand out against.
  fill(cell, polygon({{4.5f, 10.6f}, {12, 10.0f}, {9, 13.2f}}), rgb(40, 0, 10));
  for (int tooth = 0; tooth < 3; ++tooth) {
    const float x = 6.2f + static_cast<float>(tooth) * 1.9f;
    fill(cell, polygon({{x, 10.4f}, {x + 1.4f, 10.3f}, {x + 0.6f, 12.0f}}), rgb(250, 250, 240));
  }
  fill(cell, polygon({{17, 13.5f}, {23, 13.0f}, {21.5f, 18.8f}}), fin);
  fill(cell, outline(circle(14.5f, 10.5f, 3.4f), 0.35f), rgb(110, 0, 20));
  fill(cell, circle(10.5f, 7.5f, 2.1f), rgb(255, 230, 60));
  fill(cell, circle(10.0f, 7.5f, 1.0f), rgb(10, 0, 0));
}

// ---- Giro: a bronze spinning top, its rim lights racing round.

void drawGiro(Canvas& cell, int frame) {
  // Four frames turn the lights by an eighth of a turn, exactly the gap between two of them. Each
  // light then stands where its neighbour was, so a short loop looks like endless spinning. Frame
  // 1 turns them 11.25 degrees.
  const float spin = static_cast<float>(frame) / 4.0f * (tau / 8.0f);
  fillOutlined(cell, ellipse(22.5f, 14.0f, 8.0f, 5.0f), litBall(rgb(110, 70, 40), 22.5f, 12.0f, 8.0f), rim);
  // The box cuts the dome off flat at y = 10.5, and the disc drawn next covers the cut.
  fillOutlined(cell, intersect(ellipse(22.5f, 9.5f, 9.0f, 7.5f), box(22.5f, 5.0f, 10.0f, 5.5f)),
               litBall(rgb(40, 210, 200), 22.5f, 9.5f, 9.0f), rim);
  const Shape disc = ellipse(22.5f, 11.0f, 21.5f, 4.2f);
  fillOutlined(cell, disc, [spin](float x, float y) {
    const float u = std::clamp((x - 22.5f) / 21.5f, -1.0f, 1.0f);
    // The arcsine turns the position across the disc into an angle round it, so stripes crowd
    // together towards the ends as on a real turning rim. The clamp above matters because the
    // antialiased edge is sampled slightly beyond the disc, where asin would give no number.
    const float angle = std::asin(u) + spin * 2.0f;
    const float stripe = 0.5f + 0.5f * std::cos(angle * 6.0f);
    const Colour bronze = litHull(rgb(230, 140, 50), 7.0f, 15.0f)(x, y);
    return mix(bronze, scaled(bronze, 0.55f), stripe * 0.6f);
  }, rim);
  for (int light = 0; light < 8; ++light) {
    const float angle = static_cast<float>(light) * tau / 8.0f + spin;
    // 1 is the point nearest the viewer and -1 the farthest. Lights beyond -0.15 are skipped as
    // hidden behind the disc; the others sit lower, larger and brighter the nearer they are, up to
    // a radius of 1.4.
    const float depth = std::sin(angle);
    if (depth < -0.15f) continue;
    const float x = 22.5f + 18.5f * std::cos(angle);
    const float y = 11.6f + 2.4f * depth;
    fill(cell, circle(x, y, 0.8f + 0.6f * depth), mix(rgb(200, 120, 0), rgb(255, 255, 150), depth));
  }
}

// ---- Bubble: a violet cell-like craft, pulsing, with two satellites on tendrils.

void drawBubble(Canvas& cell, int frame) {
  const float p = phaseOf(frame, 6);
  const float pulse = std::sin(tau * p);
  // The phases 1 and 4 are nearly half a turn apart, so one satellite rises roughly while the
  // other sinks.
  const Point left{7.5f, 10.0f + 2.5f * std::sin(tau * p + 1.0f)};
  const Point right{37.5f, 10.0f + 2.5f * std::sin(tau * p + 4.0f)};
  const Colour tendril = rgb(120, 60, 170);
  // The tendrils run to the very centres of the bodies; drawing them first lets the balls hide
  // their ends.
  fill(cell, capsule(left, {22.5f, 10.0f}, 0.8f), tendril);
  fill(cell, capsule(right, {22.5f, 10.0f}, 0.8f), tendril);
  for (const auto& [centre, phase] : {std::pair{left, 2.0f}, std::pair{right, 5.0f}}) {
    const float radius = 3.3f + 0.6f * std::sin(tau * p + phase);
    fillOutlined(cell, circle(centre.x, centre.y, radius), litBall(rgb(255, 110, 200), centre.x, centre.y, radius), rim);
  }
  // Pulses between 6.7 and 8.5 pixels. The nucleus is sized from this radius and so swells along
  // with it.
  const float radius = 7.6f + 0.9f * pulse;
  fillOutlined(cell, circle(22.5f, 10.0f, radius), litBall(rgb(170, 90, 240), 22.5f, 10.0f, radius), rim);
  fill(cell, circle(23.5f, 11.0f, radius * 0.42f), litBall(rgb(255, 60, 140), 23.5f, 11.0f, radius * 0.42f));
  fill(cell, ellipse(19.5f, 6.5f, 2.2f, 1.2f), rgb(245, 235, 255));
}

// ---- Dragon: a crimson wyrm, wings beating over its undulating body.

struct Spine {
  // The dragon's centre line at one moment, with s running from 0 at the head to 1 at the tail.
  // Along it x goes from 22 to 88, the half-thickness shrinks from 6.5 to 1.5 and the sway grows
  // from 1.5 to 5.5 pixels. The body, spikes, neck and wing roots all take their places from it,
  // which keeps them attached as it moves.
  float phase;
  float y(float s) const { return 22.0f + (1.5f + 4.0f * s) * std::sin(tau * phase + 5.0f * s); }
  float thickness(float s) const { return 6.5f - 5.0f * std::pow(s, 0.8f); }
  float x(float s) const { return 22.0f + 66.0f * s; }
};

// flap runs from 1, wing raised, to -1, wing lowered, since y grows downwards. The tip travels
// farthest, 17 pixels each way, and the joints nearer the root less, so the wing folds instead of
// tilting stiffly. The bones are laid over the membrane afterwards.
void drawWing(Canvas& cell, Point root, float flap, Colour membrane, Colour bone) {
  const Point elbow{root.x + 8.0f, root.y - 13.0f * flap - 2.0f};
  const Point tip{root.x + 26.0f, root.y - 17.0f * flap};
  const Point finger1{root.x + 20.0f, root.y - 9.0f * flap + 2.0f};
  const Point finger2{root.x + 14.0f, root.y - 4.0f * flap + 2.5f};
  const Point back{root.x + 13.0f, root.y + 1.0f};
  fillOutlined(cell, polygon({root, elbow, tip, finger1, {root.x + 17.0f, root.y - 5.0f * flap + 1.0f}, finger2, back}),
               membrane, rim);
  fill(cell, capsule(root, elbow, 1.0f), bone);
  fill(cell, capsule(elbow, tip, 0.8f), bone);
  fill(cell, capsule(elbow, finger1, 0.5f), bone);
  fill(cell, capsule(elbow, finger2, 0.5f), bone);
}

void drawDragon(Canvas& cell, int frame) {
  const Spine spine{phaseOf(frame, 30)};
  const float flap = std::cos(tau * spine.phase);
  const Point wingRoot{spine.x(0.18f), spine.y(0.18f) - 3.0f};
  // The far wing is drawn before the body so that the body covers it. It is darker and beats at
  // 80% to look more distant; the near wing follows at the very end.
  drawWing(cell, {wingRoot.x + 4.0f, wingRoot.y - 1.0f}, flap * 0.8f, rgb(90, 14, 40), rgb(60, 10, 30));
  // The whole body is joined into one shape before it is painted, so the outline runs round the
  // silhouette and not round every piece. The circle supplies the full thickness at the head, as
  // each capsule takes the radius of its tail end.
  Shape body = circle(spine.x(0.0f), spine.y(0.0f), spine.thickness(0.0f));
  constexpr int pieces = 16;
  for (int i = 0; i < pieces; ++i) {
    const float s0 = static_cast<float>(i) / pieces;
    const float s1 = static_cast<float>(i + 1) / pieces;
    body = unite(body, capsule({spine.x(s0), spine.y(s0)}, {spine.x(s1), spine.y(s1)}, spine.thickness(s1)));
  }
  for (int spike = 1; spike < 9; ++spike) {
    const float s = static_cast<float>(spike) * 0.1f;
    // The base of a spike sits one pixel below the top of the back, where the body painted next
    // hides it.
    const float top = spine.y(s) - spine.thickness(s);
    fillOutlined(cell, polygon({{spine.x(s) - 2.5f, top + 1.0f}, {spine.x(s) + 1.5f, top - 3.5f + s * 1.5f}, {spine.x(s) + 2.5f, top + 1.0f}}),
                 rgb(250, 170, 60), rim);
  }
  fillOutlined(cell, body, [spine](float x, float y) {
    // Undoes Spine::x to find s from the pixel's column; the numbers 22 and 66 must stay the same
    // in both places.
    const float s = std::clamp((x - 22.0f) / 66.0f, 0.0f, 1.0f);
    // Height measured from the centre line in units of the thickness: about -1 along the back and
    // 1 along the belly. The belly colour sets in at 0.25 and is complete near 0.58.
    const float d = (y - spine.y(s)) / std::max(1.0f, spine.thickness(s));
    const Colour back = scaled(rgb(170, 30, 70), 1.2f - 0.4f * std::max(0.0f, -d));
    const Colour belly = rgb(255, 170, 70);
    // Gives the belly ridges about 4.5 pixels apart.
    const float plate = 0.5f + 0.5f * std::cos(x * 1.4f);
    return d < 0.25f ? back : mix(back, scaled(belly, 0.85f + 0.15f * plate), std::clamp((d - 0.25f) * 3.0f, 0.0f, 1.0f));
  }, rim);
  const float headY = 18.0f + 2.0f * std::sin(tau * spine.phase + 0.6f);
  // Opens the mouth by 0 to 3 pixels, twice per cycle.
  const float jaw = 1.5f + 1.5f * std::sin(tau * spine.phase * 2.0f);
  fillOutlined(cell, capsule({spine.x(0.0f), spine.y(0.0f)}, {14.0f, headY + 1.0f}, 4.5f), litHull(rgb(170, 30, 70), headY - 4.0f, headY + 5.0f), rim);
  // The lower jaw is painted before the skull, which overlaps its hinge.
  fillOutlined(cell, polygon({{14, headY + 1.5f}, {2, headY + 3.0f + jaw}, {4, headY + 5.5f + jaw}, {15, headY + 5.0f}}),
               rgb(200, 70, 60), rim);
  fillOutlined(cell, capsule({17.0f, headY - 3.0f}, {24.0f, headY - 8.5f}, 1.0f), rgb(250, 220, 170), rim);
  const Shape skull = blend(ellipse(13.0f, headY, 6.5f, 4.6f), polygon({{12, headY - 3.0f}, {1.0f, headY + 0.5f}, {1.5f, headY + 2.8f}, {12, headY + 3.5f}}), 1.5f);
  fillOutlined(cell, skull, litHull(rgb(190, 40, 80), headY - 4.6f, headY + 3.5f), rim);
  glowAll(cell, circle(10.0f, headY - 1.4f, 1.0f), rgb(255, 230, 80), 2.5f);
  fill(cell, circle(10.0f, headY - 1.4f, 1.3f), rgb(255, 240, 90));
  fill(cell, circle(2.8f, headY + 0.7f, 0.6f), rgb(40, 0, 10));
  drawWing(cell, wingRoot, flap, rgb(200, 40, 70), rgb(110, 10, 40));
}

// ---- The boss: a steel arm with a snapping claw, and a towering armoured body.

void drawBossArm(Canvas& cell, int frame) {
  const float p = phaseOf(frame, 32);
  const Point shoulder{80.0f, 20.0f};
  // The shoulder stays fixed while the elbow and wrist swing with different phases, so the arm
  // bends as it moves.
  const Point elbow{53.0f, 20.0f + 6.0f * std::sin(tau * p)};
  const Point wrist{24.0f, 20.0f + 5.0f * std::sin(tau * p + 1.2f)};
  // Half the claw's opening in radians: from 0.18 to 0.5, about 10 to 29 degrees, snapping twice
  // per cycle.
  const float open = 0.18f + 0.32f * (0.5f + 0.5f * std::sin(tau * p * 2.0f));
  const Colour steel = rgb(130, 140, 165);
  fillOutlined(cell, capsule({shoulder.x - 4.0f, shoulder.y + 7.0f}, {(elbow.x + wrist.x) * 0.5f, (elbow.y + wrist.y) * 0.5f + 3.0f}, 1.2f),
               rgb(200, 200, 210), rim);
  // The direction of the forearm, so that the claw turns with the arm.
  const float forward = std::atan2(wrist.y - elbow.y, wrist.x - elbow.x);
  // Each jaw in its own frame: along the arm, and outwards from the claw's middle.
  const std::vector<Point> jaw{{0, 2.5f}, {9, 5.5f}, {17, 3.5f}, {19, -0.5f}, {15, 1.0f}, {9, 1.5f}, {1, -1.0f}};
  for (const float side : {-1.0f, 1.0f}) {
    const float angle = forward + side * open;
    const Point along{std::cos(angle), std::sin(angle)};
    // along turned by a quarter and flipped by side, so that one outline yields two mirrored jaws.
    // With the arm pointing left and side 1, the jaw tilts upwards and outwards points up as well.
    const Point outwards{-along.y * side, along.x * side};
    std::vector<Point> points;
    for (const Point local : jaw) {
      points.push_back({wrist.x + along.x * local.x + outwards.x * local.y, wrist.y + along.y * local.x + outwards.y * local.y});
    }
    fillOutlined(cell, polygon(points), litHull(rgb(190, 195, 210), wrist.y - 8.0f, wrist.y + 8.0f), rim);
  }
  // The limbs are painted from the claw back to the shoulder, so the forearm covers the roots of
  // the jaws and the upper arm covers the forearm's end.
  fillOutlined(cell, capsule(elbow, wrist, 4.0f), litHull(steel, wrist.y - 5.0f, wrist.y + 5.0f), rim);
  fillOutlined(cell, capsule(shoulder, elbow, 5.5f), litHull(steel, elbow.y - 6.0f, elbow.y + 6.0f), rim);
  // The sine is no true distance, but its sign alternates along the diagonal and so cuts the
  // capsule into stripes about 7 pixels apart across. The factor 2 steepens it to keep their edges
  // sharp. The capsule is 1.5 pixels thinner than the arm, which leaves steel showing on both
  // sides.
  fill(cell, intersect(capsule(shoulder, elbow, 4.0f), [](float x, float y) {
    return std::sin((x + y) * 0.9f) * 2.0f;
  }), rgb(240, 200, 40));
  fillOutlined(cell, circle(wrist.x, wrist.y, 3.4f), litBall(rgb(90, 95, 110), wrist.x, wrist.y, 3.4f), rim);
  for (const auto& [joint, radius] : {std::pair{elbow, 5.0f}, std::pair{shoulder, 8.5f}}) {
    fillOutlined(cell, circle(joint.x, joint.y, radius), litBall(rgb(100, 108, 130), joint.x, joint.y, radius), rim);
    // The lamps in the joints throb four times per cycle, from 0.2 to 1 on the way from dark to
    // bright red.
    const float beat = 0.6f + 0.4f * std::sin(tau * p * 4.0f);
    fill(cell, circle(joint.x, joint.y, radius * 0.45f), mix(rgb(120, 0, 0), rgb(255, 60, 40), beat));
    fill(cell, circle(joint.x - radius * 0.12f, joint.y - radius * 0.12f, radius * 0.18f), rgb(255, 210, 180));
  }
}

// The frame number is ignored: the body is a still picture.
void drawBossBody(Canvas& cell, int) {
  const Colour steel = rgb(92, 108, 140);
  const Shape hull = polygon({{14, 2}, {40, 2}, {47, 30}, {47, 185}, {40, 213}, {14, 213}, {5, 185}, {5, 30}});
  fillOutlined(cell, hull, horizontalGradient(scaled(steel, 1.3f), scaled(steel, 0.6f), 5.0f, 47.0f), rim);
  for (int plate = 0; plate < 9; ++plate) {
    const float y = 14.0f + static_cast<float>(plate) * 23.5f;
    // The seam is wider than the hull on purpose; the intersection trims it to the slanted sides.
    // Nine of them run from y = 14 to 202.
    fill(cell, intersect(hull, box(26.0f, y, 30.0f, 0.6f)), scaled(steel, 0.45f));
    fill(cell, circle(9.5f, y + 4.0f, 0.9f), rgb(180, 190, 210));
    fill(cell, circle(42.5f, y + 4.0f, 0.9f), rgb(60, 70, 90));
  }
  fillOutlined(cell, box(40.0f, 107.5f, 4.0f, 80.0f, 2.0f), horizontalGradient(rgb(70, 80, 100), rgb(30, 34, 46), 36, 44), rim);
  // The four ports lie in pairs at equal distances above and below the core at y = 107.5: 35.5 and
  // 67.5 pixels.
  for (const float y : {40.0f, 72.0f, 143.0f, 175.0f}) {
    fillOutlined(cell, box(7.0f, y, 6.0f, 5.0f, 1.5f), rgb(60, 68, 90), rim);
    fill(cell, circle(4.0f, y, 2.6f), rgb(20, 10, 20));
    fill(cell, outline(circle(4.0f, y, 2.6f), 0.5f), rgb(255, 70, 60));
  }
  fillOutlined(cell, circle(24.0f, 107.5f, 15.0f), litBall(rgb(80, 90, 115), 24.0f, 107.5f, 15.0f), rim);
  glowAll(cell, circle(23.0f, 107.5f, 8.0f), rgb(255, 60, 170), 5.0f);
  fill(cell, circle(23.0f, 107.5f, 10.0f), [](float x, float y) {
    const float d = std::hypot(x - 23.0f, y - 107.5f) / 10.0f;
    // The factor 1.3 brings the full magenta at about 77% of the radius, leaving a solid ring
    // round the pale centre.
    return mix(rgb(255, 240, 250), rgb(200, 20, 120), std::clamp(d * 1.3f, 0.0f, 1.0f));
  });
  fill(cell, ellipse(21.0f, 107.5f, 2.5f, 5.0f), rgb(40, 0, 30));
  for (const float y : {8.0f, 207.0f}) {
    fillOutlined(cell, box(26.0f, y, 9.0f, 3.0f, 1.0f), rgb(255, 200, 40), rim);
  }
}

}  // namespace

// These hand out the same functions that makeCraftSprites uses, so the title picture shows the
// craft exactly as their sheets do.
FrameArtist avatarArtist() { return drawAvatar; }
FrameArtist snakeArtist() { return drawSnake; }
FrameArtist dragonArtist() { return drawDragon; }
FrameArtist giroArtist() { return drawGiro; }
FrameArtist bloodfishArtist() { return drawBloodfish; }

void makeCraftSprites(PictureShelf& shelf) {
  const std::pair<int32_t, FrameArtist> craft[] = {
      {SpriteId::Avatar, drawAvatar}, {SpriteId::Snake, drawSnake},       {SpriteId::Bloodfish, drawBloodfish},
      {SpriteId::Giro, drawGiro},     {SpriteId::Bubble, drawBubble},     {SpriteId::Dragon, drawDragon},
      {SpriteId::BossArms, drawBossArm}, {SpriteId::BossBody, drawBossBody},
  };
  // A slot that cannot be saved is noted on the shelf and the loop goes on to the next.
  for (const auto& [slot, artist] : craft) saveSheet(shelf, slot, artist);
}
