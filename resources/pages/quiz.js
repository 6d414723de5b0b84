// Wrestling Trivia. Plain script, no libraries: the page must work offline.
"use strict";

// answer: index into choices of the right one.
const QUESTIONS = [
  {
    q: "In which year was the first WrestleMania held?",
    choices: ["1983", "1985", "1987", "1989"],
    answer: 1,
    why: "WrestleMania I took place on March 31, 1985."
  },
  {
    q: "Where was the first WrestleMania held?",
    choices: ["Pontiac Silverdome", "Boston Garden", "Madison Square Garden", "Wembley Stadium"],
    answer: 2,
    why: "The first WrestleMania was held at Madison Square Garden in New York City."
  },
  {
    q: "Who was Hulk Hogan's tag team partner in the main event of the first WrestleMania?",
    choices: ["Mr. T", "Andr\u00e9 the Giant", "\u201cMacho Man\u201d Randy Savage", "Jimmy \u201cSuperfly\u201d Snuka"],
    answer: 0,
    why: "Hulk Hogan and Mr. T beat \u201cRowdy\u201d Roddy Piper and \u201cMr. Wonderful\u201d Paul Orndorff."
  },
  {
    q: "At WrestleMania III in 1987, Hulk Hogan famously body-slammed which giant?",
    choices: ["Big John Studd", "King Kong Bundy", "Andr\u00e9 the Giant", "The Big Show"],
    answer: 2,
    why: "Hogan slammed Andr\u00e9 the Giant in front of a huge crowd at the Pontiac Silverdome."
  },
  {
    q: "Who won the Royal Rumble match at the very first Royal Rumble event, in 1988?",
    choices: ["Hulk Hogan", "\u201cHacksaw\u201d Jim Duggan", "Big John Studd", "Ric Flair"],
    answer: 1,
    why: "\u201cHacksaw\u201d Jim Duggan won the Rumble on television in January 1988."
  },
  {
    q: "Who was the first person inducted into the WWF Hall of Fame, in 1993?",
    choices: ["Bruno Sammartino", "Gorilla Monsoon", "Hulk Hogan", "Andr\u00e9 the Giant"],
    answer: 3,
    why: "Andr\u00e9 the Giant was the only inductee of 1993, the Hall of Fame's first year."
  },
  {
    q: "Which show went head to head with WWF Monday Night Raw in the \u201cMonday Night War\u201d?",
    choices: ["WCW Monday Nitro", "ECW Hardcore TV", "WCW Thunder", "Saturday Night's Main Event"],
    answer: 0,
    why: "WCW Monday Nitro, first aired in 1995, battled Raw for the Monday night ratings until 2001."
  },
  {
    q: "In which year did the WWF change its name to WWE?",
    choices: ["1999", "2001", "2002", "2005"],
    answer: 2,
    why: "The World Wrestling Federation became World Wrestling Entertainment in 2002."
  },
  {
    q: "Who ended The Undertaker's WrestleMania winning streak at WrestleMania XXX in 2014?",
    choices: ["Triple H", "Shawn Michaels", "Roman Reigns", "Brock Lesnar"],
    answer: 3,
    why: "Brock Lesnar ended the streak at 21 wins in New Orleans."
  },
  {
    q: "At King of the Ring 1998, The Undertaker threw Mankind off the top of which structure?",
    choices: ["A Hell in a Cell", "A steel cage", "An Elimination Chamber", "A scaffold"],
    answer: 0,
    why: "Mankind fell from the top of the Hell in a Cell through an announce table, and went on to finish the match."
  },
  {
    q: "What is the name of \u201cStone Cold\u201d Steve Austin's finishing move?",
    choices: ["The Pedigree", "The Rock Bottom", "The Stone Cold Stunner", "The Tombstone Piledriver"],
    answer: 2,
    why: "The Stunner: a kick to the gut, then down he goes."
  },
  {
    q: "Which submission hold is Ric Flair's trademark?",
    choices: ["The Sharpshooter", "The figure-four leglock", "The camel clutch", "The crossface"],
    answer: 1,
    why: "\u201cThe Nature Boy\u201d made the figure-four leglock famous. Wooo!"
  },
  {
    q: "Which wrestler's finishing move is \u201cSweet Chin Music\u201d?",
    choices: ["Shawn Michaels", "Bret Hart", "Edge", "John Cena"],
    answer: 0,
    why: "\u201cThe Heartbreak Kid\u201d Shawn Michaels tuned up the band before his superkick."
  },
  {
    q: "Bret Hart was known by which nickname?",
    choices: ["The Heartbreak Kid", "The Nature Boy", "The Hitman", "The Rattlesnake"],
    answer: 2,
    why: "Bret \u201cThe Hitman\u201d Hart, \u201cthe best there is, the best there was and the best there ever will be\u201d."
  },
  {
    q: "Who accompanied \u201cMacho Man\u201d Randy Savage at WrestleMania IV in 1988, where he won his first WWF Championship?",
    choices: ["Sensational Sherri", "Miss Elizabeth", "Bobby \u201cThe Brain\u201d Heenan", "Jimmy Hart"],
    answer: 1,
    why: "Miss Elizabeth was at ringside, and brought out Hulk Hogan to even the odds in the final."
  },
  {
    q: "\u201cLucha libre\u201d is the style of professional wrestling most associated with which country?",
    choices: ["Japan", "Mexico", "Canada", "Germany"],
    answer: 1,
    why: "Lucha libre, with its masks and high-flying moves, is Mexico's wrestling tradition."
  },
  {
    q: "How many counts does the referee make for a pinfall?",
    choices: ["Two", "Three", "Five", "Ten"],
    answer: 1,
    why: "One, two, three! A count of ten is for a count-out."
  }
];

function shuffled(list) {
  const copy = list.slice();
  for (let i = copy.length - 1; i > 0; i--) {
    const j = Math.floor(Math.random() * (i + 1));
    [copy[i], copy[j]] = [copy[j], copy[i]];
  }
  return copy;
}

function verdictFor(score, total) {
  const share = score / total;
  if (share === 1) return "A perfect score! You are the undisputed champion.";
  if (share >= 0.8) return "Main-event material. The title picture is yours.";
  if (share >= 0.5) return "A solid mid-card performance. Keep training!";
  return "Back to the developmental territory for you. Try again!";
}

const quiz = {
  order: [],     // the questions of this round, shuffled
  index: 0,
  score: 0,
  answered: false,

  el(id) { return document.getElementById(id); },

  start() {
    this.order = shuffled(QUESTIONS).map(item => {
      // Shuffle the choices too, so that a replay is not answered by position;
      // years and counts read better in their natural order.
      const marked = item.choices.map((text, i) => ({ text, right: i === item.answer }));
      const numeric = item.choices.every(text => /^\d+$/.test(text));
      const choices = numeric ? marked.sort((a, b) => Number(a.text) - Number(b.text))
                              : shuffled(marked);
      return { q: item.q, why: item.why, choices };
    });
    this.index = 0;
    this.score = 0;
    this.el("final").hidden = true;
    this.el("play").hidden = false;
    this.show();
  },

  show() {
    const item = this.order[this.index];
    const total = this.order.length;
    this.answered = false;
    this.el("progress-text").textContent = `Question ${this.index + 1} of ${total}`;
    this.el("score").textContent = `Score: ${this.score}`;
    this.el("progress-bar").style.width = `${(100 * this.index) / total}%`;
    this.el("question").textContent = item.q;
    this.el("feedback").textContent = "";
    const next = this.el("next");
    next.disabled = true;
    next.textContent = this.index + 1 < total ? "Next question" : "See your score";

    const box = this.el("choices");
    box.textContent = "";
    item.choices.forEach(choice => {
      const button = document.createElement("button");
      button.type = "button";
      button.className = "choice";
      button.textContent = choice.text;
      button.addEventListener("click", () => this.pick(button, choice));
      box.appendChild(button);
    });
  },

  pick(button, choice) {
    if (this.answered) return;
    this.answered = true;
    const item = this.order[this.index];
    if (choice.right) this.score++;

    const buttons = this.el("choices").querySelectorAll("button");
    buttons.forEach((b, i) => {
      b.disabled = true;
      if (item.choices[i].right) b.classList.add("right");
    });
    if (!choice.right) button.classList.add("wrong");

    const feedback = this.el("feedback");
    feedback.textContent = "";
    const verdict = document.createElement("span");
    verdict.className = "verdict " + (choice.right ? "right" : "wrong");
    verdict.textContent = choice.right ? "Correct! " : "Not quite. ";
    feedback.appendChild(verdict);
    feedback.appendChild(document.createTextNode(item.why));

    this.el("score").textContent = `Score: ${this.score}`;
    const next = this.el("next");
    next.disabled = false;
    next.focus();
  },

  next() {
    if (!this.answered) return;
    this.index++;
    if (this.index < this.order.length) {
      this.show();
      return;
    }
    this.el("progress-bar").style.width = "100%";
    this.el("play").hidden = true;
    this.el("final").hidden = false;
    this.el("final-score").textContent = `${this.score} / ${this.order.length}`;
    this.el("final-verdict").textContent = verdictFor(this.score, this.order.length);
    this.el("restart").focus();
  }
};

document.addEventListener("DOMContentLoaded", () => {
  quiz.el("next").addEventListener("click", () => quiz.next());
  quiz.el("start-over").addEventListener("click", () => quiz.start());
  quiz.el("restart").addEventListener("click", () => quiz.start());
  quiz.start();
});
